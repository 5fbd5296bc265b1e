/*
 * Performs controls through the input driver and checks which actions call their handlers, and
 * when. An action has to be enabled, and one of its bindings has to match the control's path after
 * overrides. Performances wait for the next frame and are delivered before its Update. The
 * handlers write to a journal kept by the fixture, so one list shows order, action and control.
 * The last test lets a handler destroy, disable, perform and throw while a delivery is under way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::AssetRegistry;
using Engine::InputAction;
using Engine::InputActionContext;
using Engine::InputActionReference;
using Engine::InputDriver;
using Engine::Subscription;
using Strings = std::vector<std::string>;

namespace {

class InputActionTest : public TestSupport::RuntimeFixture {
protected:
    // Notes "<action> by <control>" for every performance of action.
    Subscription Record(InputAction& action) {
        // The handler writes to this fixture, and the caller has to hold the returned handle,
        // since dropping it ends the recording.
        return action.Performed().Subscribe([this](const InputActionContext& context) {
            journal.push_back(context.action.GetName() + " by " + context.controlPath);
        });
    }

    // Returns the entries and leaves the journal empty, so each check sees just what came after
    // the one before.
    Strings Take() { return std::exchange(journal, {}); }

    Strings journal;
};

constexpr const char* LeftPrimary = "<XRController>{LeftHand}/primaryButton";
constexpr const char* RightPrimary = "<XRController>{RightHand}/primaryButton";

}  // namespace

TEST_F(InputActionTest, AnEnabledActionIsPerformedByItsControlsInTheNextInputPhase) {
    InputAction teleport("Teleport", {RightPrimary, "<Keyboard>/t"});
    InputAction menu("Menu", {"<XRController>{LeftHand}/menuButton"});
    Subscription a = Record(teleport);
    Subscription b = Record(menu);
    auto& probe = Engine::SceneObject::Create("Probe").AddComponent<TestSupport::Probe>();
    probe.react = [this](TestSupport::Probe&, const std::string& callback) {
        if (callback == "Update") journal.push_back("Update");
    };

    // Both actions are still disabled. The performance is used up by this frame and does not wait
    // for a later Enable.
    InputDriver::PerformControl(RightPrimary);
    Step();
    EXPECT_EQ(Take(), Strings{"Update"}) << "not enabled";

    teleport.Enable();
    menu.Enable();
    InputDriver::PerformControl("<Keyboard>/t");
    // Neither action is bound to this control, so it leaves no entry although both are enabled.
    InputDriver::PerformControl(LeftPrimary);
    InputDriver::PerformControl(RightPrimary);
    EXPECT_EQ(Take(), Strings{}) << "nothing before the frame";
    Step();
    // The entries follow the order in which the controls were performed, not the order of the
    // bindings, and come before the frame's Update.
    EXPECT_EQ(Take(), (Strings{"Teleport by <Keyboard>/t", "Teleport by " + std::string(RightPrimary), "Update"}));

    teleport.Disable();
    InputDriver::PerformControl(RightPrimary);
    Step();
    EXPECT_EQ(Take(), Strings{"Update"});
}

TEST_F(InputActionTest, ABindingOverrideReplacesTheEffectivePathOfThatBindingOnly) {
    InputAction start("Start", {RightPrimary, "<Keyboard>/t"});
    Subscription recorded = Record(start);
    start.Enable();

    // Only binding 0 is redirected. The old control stops working, the new one takes its place,
    // and the keyboard binding goes on as before.
    EXPECT_TRUE(start.ApplyBindingOverride(0, LeftPrimary));
    EXPECT_EQ(start.EffectivePath(0), LeftPrimary);
    EXPECT_EQ(start.Bindings()[0].path, RightPrimary) << "the authored path stays";
    EXPECT_EQ(start.EffectivePath(1), "<Keyboard>/t");

    InputDriver::PerformControl(RightPrimary);
    InputDriver::PerformControl(LeftPrimary);
    InputDriver::PerformControl("<Keyboard>/t");
    Step();
    // Three controls were performed but two entries appear, as the right-hand button is no longer
    // an effective path.
    EXPECT_EQ(Take(), (Strings{"Start by " + std::string(LeftPrimary), "Start by <Keyboard>/t"}));

    EXPECT_TRUE(start.ApplyBindingOverride(0, RightPrimary)) << "an override replaces the previous one";
    EXPECT_EQ(start.EffectivePath(0), RightPrimary);
}

TEST_F(InputActionTest, BadBindingsAndOverridesAreRefusedWithAWarning) {
    // The blank path is dropped with a warning, so the action has one binding and index 1 does not
    // exist for the rest of the test.
    InputAction start("Start", {RightPrimary, "  "});
    ASSERT_EQ(start.Bindings().size(), 1u);
    EXPECT_EQ(log.Warnings(), Strings{"Input action 'Start': a binding needs a control path; none was added."});
    // Clears the constructor's warning, so that each case below can compare the whole list of
    // warnings.
    log.Clear();

    struct Case {
        std::size_t index;
        const char* path;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {0, "",
         "Input action 'Start': a binding override needs a control path; binding 0 keeps "
         "'<XRController>{RightHand}/primaryButton'."},
        {0, " \t",
         "Input action 'Start': a binding override needs a control path; binding 0 keeps "
         "'<XRController>{RightHand}/primaryButton'."},
        {1, LeftPrimary, "Input action 'Start' has no binding 1 to override; nothing changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A refused override returns false and leaves the effective path as it was, both for a
        // blank path and for an index past the end.
        EXPECT_FALSE(start.ApplyBindingOverride(c.index, c.path));
        EXPECT_EQ(log.Warnings(), Strings{c.warning});
        EXPECT_EQ(start.EffectivePath(0), RightPrimary);
        log.Clear();
    }
    // Asking for the path of a missing binding throws, unlike overriding one, which warns and
    // returns false.
    EXPECT_THROW((void)start.EffectivePath(1), std::out_of_range);
}

TEST_F(InputActionTest, HandlersThatThrowDisableOrDestroyDoNotDerailTheOthers) {
    // The three actions share one control, so a single performance would reach each of them if the
    // first handler did not step in.
    auto& first = AssetRegistry::Create<InputActionReference>("First", std::vector<std::string>{RightPrimary});
    auto& second = AssetRegistry::Create<InputActionReference>("Second", std::vector<std::string>{RightPrimary});
    auto& third = AssetRegistry::Create<InputActionReference>("Third", std::vector<std::string>{RightPrimary});
    EXPECT_EQ(first.Action().GetName(), "First") << "the action carries the asset's name";
    Subscription a = first.Action().Performed().Subscribe([&](const InputActionContext&) {
        journal.push_back("first");
        Engine::DestroyImmediate(&second);
        third.Action().Disable();
        // Performing a control from a handler must not extend the delivery under way; it waits for
        // the next frame.
        InputDriver::PerformControl(RightPrimary);
        // Thrown last, after the other effects have taken place, to show that the exception is
        // logged and does not stop the delivery.
        throw std::runtime_error("handler failed");
    });
    // A second handler on the throwing action, which has to run in spite of the exception.
    Subscription a2 = Record(first.Action());
    Subscription b = Record(second.Action());
    Subscription c = Record(third.Action());
    for (auto* reference : {&first, &second, &third}) reference->Action().Enable();

    InputDriver::PerformControl(RightPrimary);
    Step();
    EXPECT_EQ(Take(), (Strings{"first", "First by " + std::string(RightPrimary)}))
        << "a destroyed and a disabled action are skipped; the thrower's next handler still runs";
    EXPECT_EQ(log.Exceptions(), Strings{"handler failed"});
    EXPECT_FALSE(second.IsAlive());

    // Without this the handler would run again in the next frame, throw once more and queue yet
    // another performance.
    a.Unsubscribe();
    // No control is performed here, so the entry comes from the performance queued inside the
    // handler. Second is destroyed and Third still disabled, so First alone responds.
    Step();
    EXPECT_EQ(Take(), (Strings{"First by " + std::string(RightPrimary)})) << "performed from a handler: next frame";
}
