#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Input/ControlPath.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::AssetRegistry;
using Engine::InputAction;
using Engine::InputActionContext;
using Engine::InputActionReference;
using Engine::InputActionPhase;
using Engine::InputDriver;
using Engine::Key;
using Engine::MouseButton;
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

    // Notes "<action> <phase> by <control>" for every phase of action, with the phase the action
    // reads inside its handler.
    std::vector<Subscription> RecordPhases(InputAction& action) {
        const auto note = [this](const char* phase) {
            return [this, phase](const InputActionContext& context) {
                std::string line = context.action.GetName() + " " + phase + " by " + context.controlPath;
                if (context.action.Phase() != PhaseOf(context.phase)) line += " (reads another phase)";
                journal.push_back(line);
            };
        };
        std::vector<Subscription> subscriptions;
        subscriptions.push_back(action.Started().Subscribe(note("Started")));
        subscriptions.push_back(action.Performed().Subscribe(note("Performed")));
        subscriptions.push_back(action.Canceled().Subscribe(note("Canceled")));
        return subscriptions;
    }
    // What the action reads while its handlers of a phase run: waiting again once cancelled.
    static InputActionPhase PhaseOf(InputActionPhase told) {
        return told == InputActionPhase::Canceled ? InputActionPhase::Waiting : told;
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

TEST_F(InputActionTest, APressStartsAndPerformsAndItsReleaseCancels) {
    constexpr const char* Grip = "<XRController>{RightHand}/gripPressed";
    InputAction grab("Grab", {RightPrimary, Grip});
    auto subscriptions = RecordPhases(grab);
    grab.Enable();
    const auto by = [](const char* phase, const std::string& control) {
        return std::string("Grab ") + phase + " by " + control;
    };
    const std::string right = RightPrimary;

    InputDriver::SetControl(RightPrimary, true);
    Step();
    EXPECT_EQ(Take(), (Strings{by("Started", right), by("Performed", right)}));
    EXPECT_EQ(grab.Phase(), InputActionPhase::Performed);
    EXPECT_EQ(grab.ActiveControl(), RightPrimary);
    InputDriver::SetControl(RightPrimary, true);
    Step(3);
    EXPECT_EQ(Take(), Strings{}) << "held: nothing more, and a second press of a held control is none";

    InputDriver::SetControl(Grip, true);
    InputDriver::SetControl(Grip, false);
    Step();
    EXPECT_EQ(Take(), Strings{}) << "another bound control while it runs is not counted";

    InputDriver::SetControl(RightPrimary, false);
    InputDriver::SetControl(RightPrimary, false);
    Step();
    EXPECT_EQ(Take(), Strings{by("Canceled", right)}) << "once";
    EXPECT_EQ(grab.Phase(), InputActionPhase::Waiting);
    EXPECT_EQ(grab.ActiveControl(), "");

    InputDriver::SetControl(Grip, true);
    InputDriver::SetControl(Grip, false);
    Step();
    EXPECT_EQ(Take(), (Strings{by("Started", Grip), by("Performed", Grip), by("Canceled", Grip)}))
        << "a press and its release in one frame";

    // Rebound while held: the control that started it ends it; from then on the new one drives it.
    InputDriver::SetControl(RightPrimary, true);
    Step();
    EXPECT_TRUE(grab.ApplyBindingOverride(0, LeftPrimary));
    InputDriver::SetControl(RightPrimary, false);
    Step();
    Take();
    InputDriver::SetControl(RightPrimary, true);
    InputDriver::SetControl(RightPrimary, false);
    Step();
    EXPECT_EQ(Take(), Strings{}) << "moved to another button";
    InputDriver::SetControl(LeftPrimary, true);
    Step();
    EXPECT_EQ(Take(), (Strings{by("Started", LeftPrimary), by("Performed", LeftPrimary)}));
}

TEST_F(InputActionTest, DisablingARunningActionOrAStartedHandlerThatDoesEndsItWithoutACancel) {
    InputAction aim("Aim", {RightPrimary});
    auto subscriptions = RecordPhases(aim);
    aim.Enable();
    InputDriver::SetControl(RightPrimary, true);
    Step();
    Take();
    aim.Disable();
    EXPECT_EQ(aim.Phase(), InputActionPhase::Waiting);
    aim.Enable();
    InputDriver::SetControl(RightPrimary, false);
    Step();
    EXPECT_EQ(Take(), Strings{}) << "a release it did not see the press of";

    Subscription stop = aim.Started().Subscribe([&](const InputActionContext&) { aim.Disable(); });
    InputDriver::SetControl(RightPrimary, true);
    Step();
    EXPECT_EQ(Take(), (Strings{"Aim Started by " + std::string(RightPrimary)})) << "no Performed after the disable";
    EXPECT_EQ(aim.Phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionTest, KeysAndMouseButtonsDriveTheActionsBoundToTheirPaths) {
    InputDriver::SetKeyboardPresent(true);
    InputDriver::SetMousePresent(true);
    struct Case {
        const char* path;
        std::function<void(bool)> press;
    };
    const std::vector<Case> cases = {
        {"<Keyboard>/tab", [](bool down) { InputDriver::SetKey(Key::Tab, down); }},
        {"<keyboard>/TAB", [](bool down) { InputDriver::SetKey(Key::Tab, down); }},
        {"<Keyboard>/m", [](bool down) { InputDriver::SetKey(Key::M, down); }},
        {"<Keyboard>/1", [](bool down) { InputDriver::SetKey(Key::Digit1, down); }},
        {"<Keyboard>/leftShift", [](bool down) { InputDriver::SetKey(Key::LeftShift, down); }},
        {"<Keyboard>/rightArrow", [](bool down) { InputDriver::SetKey(Key::RightArrow, down); }},
        {"<Mouse>/leftButton", [](bool down) { InputDriver::SetMouseButton(MouseButton::Left, down); }},
        {"<Mouse>/middleButton", [](bool down) { InputDriver::SetMouseButton(MouseButton::Middle, down); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        InputAction action("Menu", {c.path});
        auto subscriptions = RecordPhases(action);
        action.Enable();
        c.press(true);
        Step();
        c.press(false);
        Step();
        const Strings journalled = Take();
        ASSERT_EQ(journalled.size(), 3u);
        EXPECT_EQ(journalled[1].rfind("Menu Performed by ", 0), 0u);
        EXPECT_EQ(journalled[2].rfind("Menu Canceled by ", 0), 0u);
    }
    EXPECT_EQ(Engine::ControlPath::Of(Key::None), "") << "no key has no path";

    // Keys held when the keyboard goes come up; keys of an absent keyboard drive nothing.
    InputAction menu("Menu", {"<Keyboard>/tab"});
    auto subscriptions = RecordPhases(menu);
    menu.Enable();
    InputDriver::SetKey(Key::Tab, true);
    Step();
    InputDriver::SetKeyboardPresent(false);
    InputDriver::SetKey(Key::Tab, true);
    Step();
    EXPECT_EQ(Take(), (Strings{"Menu Started by <Keyboard>/tab", "Menu Performed by <Keyboard>/tab",
                               "Menu Canceled by <Keyboard>/tab"}));
}
