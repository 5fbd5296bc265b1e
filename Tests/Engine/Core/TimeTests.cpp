/*
 * Drives the engine's frame loop by hand with chosen frame lengths and checks what comes out of
 * it. Frame time is scaled, capped and collected into fixed steps, a component counts those steps,
 * and the clock values are compared with sums worked out by hand. Refused arguments must throw
 * without advancing a frame. The last test writes hooks and component callbacks into one shared
 * journal, so a single ordered list shows the phases of a frame and what a reset leaves behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Time;

namespace {

class TimeTest : public TestSupport::RuntimeFixture {};

// Keeps the step count and the delta seen inside the latest step, so a test can read both once the
// frames are over.
class FixedCounter : public Engine::Component {
public:
    int steps = 0;
    float deltaInStep = 0;

protected:
    void FixedUpdate() override {
        // Inside a fixed step DeltaTime reads the fixed length (0.02), while after a frame it
        // reads the scaled frame length.
        ++steps;
        deltaInStep = Time::DeltaTime();
    }
};

}  // namespace

TEST_F(TimeTest, FixedStepsComeFromAccumulatedScaledTime) {
    auto& counter = Engine::SceneObject::Create("Counter").AddComponent<FixedCounter>();
    Step(6, 1.0 / 60.0);  // 0.1 s: five steps of 0.02 s, none lost to rounding
    EXPECT_EQ(counter.steps, 5);
    EXPECT_FLOAT_EQ(counter.deltaInStep, 0.02f);
    EXPECT_EQ(Time::FrameCount(), 6);
    EXPECT_NEAR(Time::FixedTime(), 0.1, 1e-6);

    Time::SetTimeScale(0.5f);
    // Scaled, this frame is 0.08 * 0.5 = 0.04 s, which makes two more fixed steps (5 + 2 = 7).
    // Scaled time goes from 0.1 to 0.14 and unscaled time from 0.1 to 0.18.
    Step(1, 0.08);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.08f);
    EXPECT_NEAR(Time::CurrentTime(), 0.14, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.18, 1e-6);
    EXPECT_EQ(counter.steps, 7);

    // A long frame feeds at most the maximum delta into the fixed steps.
    Time::SetTimeScale(1);
    // The earlier 0.14 s were used up by exactly seven steps, so nothing is carried over. The 16
    // new steps cover 0.32 s of the 10 s; the rest is dropped and not made up later.
    Step(1, 10.0);
    EXPECT_EQ(counter.steps, 7 + 16);
}

TEST_F(TimeTest, BadInputIsRefused) {
    EXPECT_THROW(Engine::Runtime::Step(-0.1), std::invalid_argument);
    EXPECT_THROW(Engine::Runtime::Step(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(0), std::invalid_argument);
    EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
    // The two refused Step calls must throw before a frame is counted.
    EXPECT_EQ(Time::FrameCount(), 0);

    // Stepping from inside Update would nest one frame in another. The inner call throws, and the
    // outer frame catches and logs that, so the test looks in the log instead of expecting a
    // throw.
    Engine::SceneObject::Create("Nested").AddComponent<TestSupport::Probe>().react =
        [](TestSupport::Probe&, const std::string& callback) {
            if (callback == "Update") Engine::Runtime::Step(0.1);
        };
    Step(1, 0.0);
    ASSERT_EQ(log.Exceptions().size(), 1u);
    EXPECT_NE(log.Exceptions()[0].find("inside a frame"), std::string::npos);
}

TEST_F(TimeTest, HooksRunInTheirPhasesByPriority) {
    using Engine::Phase;
    using Engine::Runtime;
    auto& probe = Engine::SceneObject::Create("P").AddComponent<TestSupport::Probe>();
    // The returned hook keeps just the pointer, which works because each text passed in is a
    // literal that lives as long as the process.
    auto note = [](const char* what) { return [what] { TestSupport::ProbeJournal().push_back(what); }; };
    // An engine hook stays for the rest of the process: it notes only while this test listens.
    static bool engineHookListens = false;
    engineHookListens = true;
    // The static initialiser registers the hook once per process, even if the test is repeated.
    // The hook captures nothing and reads a static flag, so it can outlive this test body.
    static const bool added = (Runtime::AddEngineHook(Phase::Render, 10, [] {
                                   if (engineHookListens) TestSupport::ProbeJournal().push_back("render (engine)");
                               }),
                               true);
    ASSERT_TRUE(added);

    // Declared before `hooks` because the animation hook refers to it; locals are destroyed in
    // reverse order, so that hook ends first.
    Engine::Subscription removed;
    std::vector<Engine::Subscription> hooks;
    hooks.push_back(Runtime::AddPhaseHook(Phase::Input, 0, note("input")));
    hooks.push_back(Runtime::AddPhaseHook(Phase::PhysicsStep, 0, note("physics")));
    hooks.push_back(Runtime::AddPhaseHook(Phase::Animation, 0, [&] {
        TestSupport::ProbeJournal().push_back("animation");
        Engine::Destroy(&probe.GetSceneObject());
        removed.Unsubscribe();  // a later hook of this frame, removed meanwhile, does not run
    }));
    hooks.push_back(Runtime::AddPhaseHook(Phase::Layout, 5, note("layout 5")));
    hooks.push_back(Runtime::AddPhaseHook(Phase::Layout, -5, note("layout -5")));
    hooks.push_back(Runtime::AddPhaseHook(Phase::Render, 10, note("render")));
    removed = Runtime::AddPhaseHook(Phase::Render, 20, note("removed"));
    hooks.push_back(Runtime::AddPhaseHook(Phase::FrameEnd, 0, note("frame end")));
    // Empties the journal of what the setup noted, so the comparison below covers one frame.
    TestSupport::TakeProbeJournal();
    Step(1, 0.02);
    // Lower priorities run first, whatever the order of adding: layout -5 was added after layout
    // 5. Destroy takes effect late in the frame, so the probe still gets its LateUpdate, and its
    // OnDisable and OnDestroy come between rendering and the frame end hook.
    EXPECT_EQ(TestSupport::TakeProbeJournal(),
              (std::vector<std::string>{"input", "P.Start", "P.FixedUpdate", "physics", "P.Update", "animation",
                                        "P.LateUpdate", "layout -5", "layout 5", "render (engine)", "render",
                                        "P.OnDisable", "P.OnDestroy", "frame end"}));

    // A reset drops the application's hooks and keeps the engine's.
    Runtime::Reset();
    Step(1, 0.02);
    EXPECT_EQ(TestSupport::TakeProbeJournal(), (std::vector<std::string>{"render (engine)"}));
    // Silences the hook that stays registered, so it adds nothing to the journal of later tests.
    engineHookListens = false;
}
