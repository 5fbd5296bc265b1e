/*
 * Checks how UI events find their handlers in a chain of scene objects and what happens when
 * handlers are disabled, destroyed or throw. Execute addresses one object, ExecuteHierarchy climbs
 * from an object to the first one able to take the event, and GetEventHandler makes the same
 * search without sending. Probes write each event they receive to a shared journal as
 * "Object.Event". Taking the journal also empties it, so each check sees only the events since the
 * last one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Tests/Support/EventProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::ExecuteEvents;
using Engine::IPointerClickHandler;
using Engine::IScrollHandler;
using Engine::PointerEventData;
using Engine::SceneObject;
using TestSupport::EventProbe;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

// Root (probe) / Panel (probe) / Button (disabled probe) / Label (no handler).
class ExecuteEventsTest : public TestSupport::RuntimeFixture {
protected:
    // The objects come before the probes because members are initialised in declaration order and
    // each line uses one above it.
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& panel = root.CreateChild("Panel");
    SceneObject& button = panel.CreateChild("Button");
    SceneObject& label = button.CreateChild("Label");
    EventProbe& rootProbe = root.AddComponent<EventProbe>();
    EventProbe& panelProbe = panel.AddComponent<EventProbe>();
    EventProbe& buttonProbe = button.AddComponent<EventProbe>();
    PointerEventData data;

    // With the button's probe off, a search from the label passes the button and ends at the panel
    // unless a test changes this.
    ExecuteEventsTest() { buttonProbe.SetEnabled(false); }
};

}  // namespace

TEST_F(ExecuteEventsTest, TheHierarchyIsSearchedUpToTheFirstActiveEnabledHandler) {
    EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(&label, data)) << "no handler on the label itself";
    EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(&button, data)) << "a disabled handler takes nothing";
    // Starts at the label, which has no probe, passes the button, whose probe is disabled, and
    // stops at the panel.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IScrollHandler>(&label), &panel);
    EXPECT_TRUE(TakeProbeJournal().empty()) << "finding a handler sends nothing";

    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(&label, data), &panel);
    EXPECT_EQ(TakeProbeJournal(), Strings{"Panel.Click"}) << "only the first handler up takes it";

    // The button's probe is now enabled, but its object is inactive through the panel. Root is
    // active with an enabled probe and still gets nothing.
    buttonProbe.SetEnabled(true);
    panel.SetActive(false);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(&label, data), nullptr)
        << "an event raised on an inactive object goes nowhere, not even to its active parents";
    panel.SetActive(true);
    // With the panel's probe off and the button's on, the button is nearest. Disabling the
    // button's as well leaves root as the first that can take the event.
    panelProbe.SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(&label, data), &button);
    buttonProbe.SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&label), &root);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(nullptr, data), nullptr);
    // One entry for all the calls since the last take: the inactive dispatch, the search and the
    // null object sent nothing.
    EXPECT_EQ(TakeProbeJournal(), Strings{"Button.Click"});
}

TEST_F(ExecuteEventsTest, ObjectsThatAreGoneOrGoingTakeNothing) {
    // Enabled so that the refusals below come from the destruction and not from a disabled probe.
    buttonProbe.SetEnabled(true);
    Engine::Ref<SceneObject> gone = &SceneObject::Create("Gone");
    gone->AddComponent<EventProbe>();
    Engine::DestroyImmediate(gone.Get());
    // Only marks the panel. No Step runs in this test, so the panel and its children still exist
    // and can be passed in, yet must already refuse events.
    Engine::Destroy(&panel);

    EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(gone.Get(), data));
    for (SceneObject* going : {&panel, &button}) {
        EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(going, data)) << going->GetName();
        EXPECT_FALSE(ExecuteEvents::CanHandle<IPointerClickHandler>(going)) << going->GetName();
    }
    // Root is neither inactive nor going, but a search that starts below the doomed panel does not
    // reach it.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(&label, data), nullptr)
        << "below an object on its way out";
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&label), nullptr);
    EXPECT_TRUE(TakeProbeJournal().empty());
}

TEST_F(ExecuteEventsTest, HandlersMayDestroyTheirOwnObjectOrAnothersHandlerDuringTheDispatch) {
    // Two handlers on one object: the first destroys its own object at once, or the second handler.
    struct Case {
        const char* name;
        bool destroyObject;
    };
    for (const Case& c : {Case{"own object", true}, Case{"the other handler", false}}) {
        SceneObject& target = SceneObject::Create("Target");
        EventProbe& first = target.AddComponent<EventProbe>();
        EventProbe& second = target.AddComponent<EventProbe>();
        // Held as a Ref because second may be destroyed during the dispatch, after which the plain
        // reference could not be examined.
        const Engine::Ref<EventProbe> secondRef = &second;
        // Runs in the middle of the dispatch, while the second probe is still waiting for its
        // turn. In the first case it goes along with its object, in the other it is destroyed
        // alone.
        first.react = [&](EventProbe& self, const std::string&) {
            if (c.destroyObject) Engine::DestroyImmediate(&self.GetSceneObject());
            else Engine::DestroyImmediate(secondRef.Get());
        };
        // True in both cases: the first handler did take the event, even if its object no longer
        // exists.
        EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(&target, data)) << c.name;
        EXPECT_EQ(TakeProbeJournal(), Strings{"Target.Click"}) << c.name << ": the second handler is skipped";
        Step();
        EXPECT_FALSE(secondRef) << c.name;
    }
    // A handler destroying a parent of the dispatch at once: the search up stops safely.
    panelProbe.react = [&](EventProbe&, const std::string&) { Engine::DestroyImmediate(&root); };
    // The panel takes the event and is destroyed along with root during it, so the result is kept
    // in a Ref, which can be tested afterwards.
    const Engine::Ref<SceneObject> handled = ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(&label, data);
    EXPECT_EQ(TakeProbeJournal(), Strings{"Panel.Click"});
    Step();
    EXPECT_FALSE(handled);
}

TEST_F(ExecuteEventsTest, AHandlersExceptionIsLoggedWithItsObjectAndTheNextHandlerStillRuns) {
    // A second probe on the panel, added after the one that throws, so the dispatch reaches it
    // only if it survives the exception.
    panel.AddComponent<EventProbe>();
    panelProbe.react = [](EventProbe&, const std::string&) { throw std::runtime_error("handler failed"); };
    // A handler that throws still counts as having taken the event: the panel is returned and root
    // is not tried.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(&label, data), &panel);
    // One entry from each of the panel's two probes; the first writes its own before it throws.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Panel.Click", "Panel.Click"}));
    ASSERT_EQ(log.Exceptions().size(), 1u);
    EXPECT_EQ(log.Entries().back().message, "handler failed");
    EXPECT_EQ(log.Entries().back().contextId, panel.GetInstanceId());
}
