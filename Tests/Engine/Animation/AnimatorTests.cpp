/*
 * Drives an Animator over a small controller with two layers and compares state names and
 * normalized times as text. The fixture wires controller and animator, Step advances the engine's
 * clock, and Where turns a layer's state into a string such as "Open 0.250". The tests cover
 * advancing and switching states, the moment within a frame when time moves on, and the warnings
 * for requests that cannot be met.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorStateInfo;
using Engine::AssetRegistry;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

class AnimatorTest : public TestSupport::RuntimeFixture {
protected:
    AnimatorTest() {
        // Frames of 0.5 s here: above the default maximum delta, which would clamp them.
        Engine::Time::SetMaximumDeltaTime(1.0f);
        // Each state has a name and a length in seconds. The lengths differ so that one step gives
        // different normalized times: 0.25 s is 0.25 of Close but 0.5 of Off. Snap has length 0 to
        // test the case without a division.
        door.layers = {{"Base", {{"Close", 1}, {"Open", 2}, {"Snap", 0}}}, {"Lights", {{"Off", 0.5f}}}};
        animator.controller = door;
    }

    std::string Where(int layer = 0) {
        const AnimatorStateInfo info = animator.GetCurrentStateInfo(layer);
        // Keeps five characters of the six-decimal text, so 0.250000 becomes "0.250". This cuts
        // instead of rounding, and three decimals remain only for times below 10.
        return info.name + " " + std::to_string(info.normalizedTime).substr(0, 5);
    }

    AnimatorController& door = AssetRegistry::Create<AnimatorController>("Door");
    Animator& animator = SceneObject::Create("Door").AddComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, TheCurrentStateAdvancesWithTheFramesScaledTime) {
    EXPECT_EQ(Where(0), "Close 0.000") << "each layer starts in its first state";
    EXPECT_EQ(Where(1), "Off 0.000");
    Step(1, 0.25);
    EXPECT_EQ(Where(0), "Close 0.250");
    EXPECT_EQ(Where(1), "Off 0.500") << "layers advance on their own";

    // Takes effect at once, before any step, and starts the state at time 0.
    animator.Play("Open");
    EXPECT_EQ(Where(0), "Open 0.000");
    EXPECT_EQ(Where(1), "Off 0.500") << "another layer is left alone";
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Open"));
    EXPECT_EQ(animator.GetCurrentStateInfo().length, 2);
    Step(1, 0.5);
    // Open lasts 2 s, so half a second is a quarter of it.
    EXPECT_EQ(Where(0), "Open 0.250");
    // The clone shares the controller asset but not the playing state: the original is at Open
    // 0.250 while the copy is in the first state.
    Animator& copy = Engine::Instantiate(animator);
    EXPECT_EQ(copy.controller, &door);
    EXPECT_EQ(copy.GetCurrentStateInfo().name, "Close") << "a clone starts at the beginning";

    Engine::Time::SetTimeScale(0);
    Step(1, 0.5);
    EXPECT_EQ(Where(0), "Open 0.250") << "paused with scaled time";
    // Restored here because the steps that follow need time to run again.
    Engine::Time::SetTimeScale(1);

    // Starts at the end of the state. The next half second adds 0.5 / 2 = 0.25 and gives 1.250, so
    // the time is neither held at 1 nor wrapped.
    animator.Play("Open", 0, 1);
    Step(1, 0.5);
    EXPECT_EQ(Where(0), "Open 1.250") << "a finished state's time goes on";
    animator.Play("Snap", 0, 0);
    EXPECT_EQ(Where(0), "Snap 0.000");
    Step(1, 0.01);
    EXPECT_EQ(Where(0), "Snap 1.000") << "a state without length ends in the next step";

    animator.SetEnabled(false);
    // Play still switches the state of a disabled animator; it is the advance in the following
    // step that stays out.
    animator.Play("Close");
    Step(1, 0.5);
    EXPECT_EQ(Where(0), "Close 0.000") << "a disabled animator stands still";
}

TEST_F(AnimatorTest, TimeAdvancesAfterEveryUpdateOfTheFrame) {
    std::vector<std::string> seen;
    auto& player = SceneObject::Create("Player").AddComponent<TestSupport::OrderedProbe<50>>();
    player.react = [&](auto&, const std::string& callback) {
        if (callback == "Update") {
            // Recorded before Play is called, so the second frame's entry still shows the old
            // state.
            seen.push_back("Update " + Where());
            if (Engine::Time::FrameCount() == 2) animator.Play("Open");
        }
        if (callback == "LateUpdate") seen.push_back("LateUpdate " + Where());
    };
    // In the first frame Close goes from 0 to 0.5 between Update and LateUpdate. In the second,
    // Open is started during Update and reaches 0.5 / 2 = 0.250 by LateUpdate. An animator
    // advancing before the probe's Update would make the first entry read 0.500.
    Step(2, 0.5);
    EXPECT_EQ(seen,
              (Strings{"Update Close 0.000", "LateUpdate Close 0.500", "Update Close 0.500", "LateUpdate Open 0.250"}));
}

TEST_F(AnimatorTest, BadRequestsWarnAndChangeNothing) {
    // A state and time that differ from the starting ones, so that a bad request which reset the
    // layer would be noticed.
    animator.Play("Open", 0, 0.5f);
    struct Case {
        std::function<void()> act;
        const char* warning;
    };
    // Each request is paired with its exact warning. "Off" exists on layer 1 but is asked for on
    // the default layer 0, so it counts as unknown.
    const std::vector<Case> cases = {
        {[&] { animator.Play("Opened"); }, "Animator 'Door' has no state 'Opened' on layer 0; nothing changed."},
        {[&] { animator.Play("Off"); }, "Animator 'Door' has no state 'Off' on layer 0; nothing changed."},
        {[&] { animator.Play("Open", 2); }, "Animator 'Door' has no layer 2; 'Open' was not played."},
        {[&] { animator.Play("Open", -1); }, "Animator 'Door' has no layer -1; 'Open' was not played."},
        {[&] { animator.Play("Close", 0, std::numeric_limits<float>::quiet_NaN()); },
         "Animator 'Door': a normalized time must be a finite number; 'Close' was not played."},
        {[&] { EXPECT_EQ(animator.GetCurrentStateInfo(3).name, ""); },
         "Animator 'Door' has no layer 3; no state to tell."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        c.act();
        // Exactly one warning per request. The log is emptied afterwards, so each case is compared
        // on its own.
        EXPECT_EQ(log.Warnings(), Strings{c.warning});
        log.Clear();
        EXPECT_EQ(Where(0), "Open 0.500");
    }

    // A controller swapped in starts over; without one, nothing plays.
    auto& lamp = AssetRegistry::Create<AnimatorController>("Lamp");
    lamp.layers = {{"Base", {{"Dim", 1}}}};
    animator.controller = lamp;
    // The layer was at Open 0.500; the new controller's first state shows from 0 without a step in
    // between.
    EXPECT_EQ(Where(0), "Dim 0.000");
    animator.controller = nullptr;
    animator.Play("Dim");
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "");
    // Play and the state query warn once each, in the order they were called.
    EXPECT_EQ(log.Warnings(), (Strings{"Animator 'Door' has no controller; 'Dim' was not played.",
                                       "Animator 'Door' has no controller; no state to tell."}));
    // A frame also has to run through with no controller set.
    Step();
}
