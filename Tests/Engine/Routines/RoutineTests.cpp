/*
 * Drives routines, coroutines owned by components, frame by frame and checks when each wait
 * resumes and what ends a routine. Routine steps and the callbacks of a probe component write into
 * one shared journal, so the order of entries shows the phase in which a step ran. Local guards in
 * the routine frames count their destruction, which shows when a frame is freed and not merely
 * that it stopped running. Tests start a routine, step whole frames of a chosen length, then take
 * the journal, which also empties it for the next check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using TestSupport::ProbeJournal;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

// Writes to the same journal as the probe, which is what lets a test compare routine steps and
// frame phases as one sequence.
void Note(const std::string& entry) { ProbeJournal().push_back(entry); }

// Counts its own destruction: a local of a routine frame.
struct Guard {
    // Must outlive the routine frame, since the destructor writes through it.
    int* released;
    explicit Guard(int* released) : released(released) {}
    // A copy would count one frame twice.
    Guard(const Guard&) = delete;
    ~Guard() { ++*released; }
};

// What a web request looks like to a routine.
struct FakeRequest {
    bool done = false;
    // Awaiting a request polls this; nothing notifies the routine when the flag changes.
    bool IsDone() const { return done; }
};

// Work that another component, or an asset, awaits: each step reads the worker itself.
class Worker : public Engine::Component {
public:
    // Points to a counter in the test, which is still there after the worker is destroyed. It has
    // to be set before the routine starts, as the guard writes through it without a check.
    int* released = nullptr;

    Routine Work() {
        Guard guard(released);
        Note("work.first");
        co_await Engine::NextFrame();
        // Reads the name through the worker after each wait, so a frame that outlived its worker
        // would touch freed memory here.
        Note("work.second of " + GetName());
        co_await Engine::NextFrame();
        Note("work.third of " + GetName());
        co_await Engine::NextFrame();
        Note("work.fourth of " + GetName());
    }
};

class Source : public Engine::Object {
public:
    using Engine::Object::Object;
    // Set by the test before the routine is made, for the guard in Fetch.
    int* released = nullptr;

    // An asset is no component and does not run this itself; a Runner awaits it. The first step
    // leaves no entry in the journal.
    Routine Fetch() {
        Guard guard(released);
        co_await Engine::NextFrame();
        Note("fetch.second of " + GetName());
        co_await Engine::NextFrame();
        Note("fetch.third of " + GetName());
    }
};

class Runner : public Engine::Component {
public:
    // Filled only when StartRoutine returns, which is after the first step has run. A routine that
    // uses it must therefore wait at least once first.
    RoutineHandle handle;
    // Counts the frames destroyed among Inner, Outer and Ticks; tests set it back to 0 between
    // parts.
    int released = 0;

    // Goes through one wait of each kind, noting an entry after each, so the entry's place among
    // the probe's entries tells the phase.
    Routine Waits() {
        Note("R.start");
        co_await Engine::NextFrame();
        Note("R.next frame");
        co_await Engine::EndOfFrame();
        Note("R.end of frame");
        co_await Engine::FixedStep();
        Note("R.fixed step");
        co_await Engine::SecondsUnscaled(0.05);
        Note("R.seconds");
    }

    Routine Immediate() {
        Note("R.all at once");
        // Makes this a coroutine although it waits for nothing; without it the function would have
        // no return value.
        co_return;
    }

    Routine StopsItself() {
        co_await Engine::NextFrame();
        Note("R.before stop");
        // Stopping from within a step does not cut the step short: it runs on to its next wait and
        // is not resumed from there.
        handle.Stop();
        Note("R.rest of the step");
        co_await Engine::NextFrame();
        Note("R.never");
    }

    // The name is taken by value so that it is copied into the coroutine frame. A reference to the
    // caller's temporary would dangle after the first wait.
    Routine Inner(std::string name) {
        Guard guard(&released);
        Note(name + ".first");
        co_await Engine::NextFrame();
        Note(name + ".second");
    }

    Routine Outer() {
        Guard guard(&released);
        // The inner routine's first step runs at once, and when it ends the outer goes on in the
        // same phase without losing a frame.
        co_await Inner("inner");
        Note("outer.after inner");
        co_await Engine::NextFrame();
        Note("outer.done");
    }

    // Has no end of its own, so it runs until it is stopped or its owner goes. It notes before
    // waiting: name.1 appears inside StartRoutine and name.2 in the next frame.
    Routine Ticks(std::string name) {
        Guard guard(&released);
        for (int i = 1;; ++i) {
            Note(name + "." + std::to_string(i));
            co_await Engine::NextFrame();
        }
    }

    Routine Throws() {
        Note("thrower.1");
        // The wait moves the throw into a later frame, so it comes out of a step resumed by the
        // scheduler and not out of StartRoutine.
        co_await Engine::NextFrame();
        throw std::runtime_error("step failed");
    }

    Routine Catches() {
        try {
            // The exception of the awaited routine is rethrown at this point, so an ordinary try
            // block can handle it.
            co_await Throws();
        } catch (const std::runtime_error& error) {
            Note(std::string("caught ") + error.what());
        }
    }

    // Holds a reference across the wait, so the caller must keep the request alive until the
    // routine ends.
    Routine WaitsFor(FakeRequest& request) {
        co_await request;
        Note("R.request done in frame " + std::to_string(Engine::Time::FrameCount()));
    }

    Routine Twice() {
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
    }
    Routine WaitsForStarted() {
        // Twice needs two more frames after its first step, so this wait cannot be satisfied
        // immediately.
        co_await StartRoutine(Twice());  // a temporary handle is kept by the wait
        Note("R.started one ended in frame " + std::to_string(Engine::Time::FrameCount()));
    }

    // Takes the handle by reference because a copy of a handle starts empty and would not be
    // running.
    Routine WaitsForHandle(RoutineHandle& other) {
        co_await other;
        Note("R.other ended");
    }

    // The frame time that went by while it waited, the wait begun in a fixed step.
    double waited = -1;
    Routine SecondsFromAFixedStep(double seconds) {
        // Moves the start of the measured wait into the fixed step, where fixed time and frame
        // time can differ.
        co_await Engine::FixedStep();
        const double start = Engine::Time::FrameTime();
        co_await Engine::Seconds(seconds);
        waited = Engine::Time::FrameTime() - start;
    }

    Routine Waits(Engine::SecondsWait wait) {
        co_await wait;
        Note("R.waited");
    }

    Routine AwaitsWork(Worker* worker) {
        // The awaited frame belongs to the worker while the waiting one belongs to this runner, so
        // either object can die first.
        co_await worker->Work();
        Note("R.after work");
    }
    Routine AwaitsFetch(Source* source) {
        co_await source->Fetch();
        Note("R.after fetch");
    }
};

// Each one destroyed leaves another behind, as a careless OnDestroy can.
class Respawner : public Engine::Component {
public:
    int ticks = 0;

protected:
    // Every new instance starts a routine, so one made during an unload brings a running routine
    // with it.
    void Awake() override { StartRoutine(Tick()); }
    // Destroying instances one round at a time never empties the scene, since each round creates
    // the next one.
    void OnDestroy() override { SceneObject::Create("Again").AddComponent<Respawner>(); }

private:
    Routine Tick() {
        for (;;) {
            co_await Engine::NextFrame();
            ++ticks;
        }
    }
};

class RoutineTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        // The probe notes the frame phases around the routine steps.
        phases = &SceneObject::Create("P");
        phases->AddComponent<TestSupport::Probe>();
        runner = &SceneObject::Create("Runner").AddComponent<Runner>();
        // Runs the first frame so that start-up entries of the probe land before the journal is
        // dropped. The tests' own steps begin at frame 2, which the frame numbers in the expected
        // entries rely on.
        Step(1, 0.0);
        TakeProbeJournal();
    }

    // Both objects are owned by the scene; these pointers dangle once a test destroys them.
    SceneObject* phases = nullptr;
    Runner* runner = nullptr;
};

}  // namespace

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    runner->handle = runner->StartRoutine(runner->Waits());
    EXPECT_EQ(TakeProbeJournal(), (Strings{"R.start"}));  // the first step ran inside the call
    EXPECT_TRUE(runner->handle.IsRunning());

    // The end-of-frame wait begins during this frame's update phase and is met later in the same
    // frame, after LateUpdate.
    Step(1, 0.0);  // no fixed step in a frame of no time
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "R.next frame", "P.LateUpdate", "R.end of frame"}));
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "P.LateUpdate"}));
    // 0.02 s is enough for one fixed step, which runs before Update. The wait of 0.05 s begins
    // there.
    Step(1, 0.02);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.FixedUpdate", "R.fixed step", "P.Update", "P.LateUpdate"}));

    // Unscaled: a stopped clock of scaled time does not hold it up.
    Engine::Time::SetTimeScale(0);
    // Only 0.03 of the 0.05 s has passed, so nothing resumes. Scaled time stands still, which also
    // means no fixed step.
    Step(1, 0.03);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "P.LateUpdate"}));
    // 0.03 + 0.02 reaches the 0.05 s, and the routine resumes after Update.
    Step(1, 0.02);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "R.seconds", "P.LateUpdate"}));
    EXPECT_FALSE(runner->handle.IsRunning());
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, FinishedInTheFirstStepIsNotRunning) {
    RoutineHandle handle = runner->StartRoutine(runner->Immediate());
    EXPECT_EQ(TakeProbeJournal(), (Strings{"R.all at once"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, StopFromInsideItsOwnStep) {
    runner->handle = runner->StartRoutine(runner->StopsItself());
    // The handle was stored before this frame, so the routine can stop itself through it.
    Step(1, 0.0);
    EXPECT_FALSE(runner->handle.IsRunning());
    // Two further frames show that the wait after the stop is never resumed.
    Step(2, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "R.before stop", "R.rest of the step", "P.LateUpdate",
                                           "P.Update", "P.LateUpdate", "P.Update", "P.LateUpdate"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndAndGoesWithTheOuter) {
    runner->handle = runner->StartRoutine(runner->Outer());
    EXPECT_EQ(TakeProbeJournal(), (Strings{"inner.first"}));
    // The inner routine's end and the outer's next step fall in one frame, between Update and
    // LateUpdate.
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "inner.second", "outer.after inner", "P.LateUpdate"}));
    EXPECT_EQ(runner->released, 1);  // the inner frame is gone with its end
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "outer.done", "P.LateUpdate"}));
    EXPECT_FALSE(runner->handle.IsRunning());

    // Stopping the outer while the inner waits destroys both frames at once.
    runner->released = 0;
    runner->handle = runner->StartRoutine(runner->Outer());
    TakeProbeJournal();
    runner->StopRoutine(runner->handle);
    // Checked before any frame is stepped: both guards have run inside StopRoutine itself.
    EXPECT_EQ(runner->released, 2);
    Step(2, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "P.LateUpdate", "P.Update", "P.LateUpdate"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesDisablingDoesNot) {
    RoutineHandle handle = runner->StartRoutine(runner->Ticks("t"));
    // Disabling the component leaves the routine ticking, as t.2 in the journal below shows.
    runner->SetEnabled(false);
    Step(1, 0.0);
    EXPECT_TRUE(handle.IsRunning());
    runner->GetSceneObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // The frame is destroyed within SetActive, not at some later step.
    EXPECT_EQ(runner->released, 1);
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"t.1", "P.Update", "t.2", "P.LateUpdate", "P.Update", "P.LateUpdate"}));

    // An inactive object starts none.
    EXPECT_FALSE(runner->StartRoutine(runner->Ticks("never")).IsRunning());
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(TakeProbeJournal().empty());
}

TEST_F(RoutineTest, DestructionEndsRoutines) {
    RoutineHandle handle = runner->StartRoutine(runner->Ticks("t"));
    int* released = &runner->released;
    EXPECT_EQ(*released, 0);
    // Destruction is deferred, so the object and its routine last until the frame stepped below
    // ends.
    Engine::Destroy(&runner->GetSceneObject());
    EXPECT_TRUE(handle.IsRunning());  // until the end of the frame
    Step(1, 0.0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    // Started before the ticking routine, so the throw happens ahead of t.2 in the same pass and
    // must not stop the pass.
    RoutineHandle thrower = runner->StartRoutine(runner->Throws());
    RoutineHandle other = runner->StartRoutine(runner->Ticks("t"));
    Step(2, 0.0);
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(TakeProbeJournal(), (Strings{"thrower.1", "t.1", "P.Update", "t.2", "P.LateUpdate", "P.Update", "t.3",
                                           "P.LateUpdate"}));
    // Asserted so that the first log entry is read only if there is one.
    ASSERT_EQ(log.Exceptions(), (Strings{"step failed"}));
    EXPECT_EQ(log.Entries().front().contextName, "Runner");

    // An awaiting routine may catch what the awaited one threw.
    RoutineHandle catcher = runner->StartRoutine(runner->Catches());
    Step(1, 0.0);
    EXPECT_FALSE(catcher.IsRunning());
    // Still the one from before: an exception caught by the awaiting routine is not logged.
    EXPECT_EQ(log.Exceptions().size(), 1u);
    const Strings journal = TakeProbeJournal();
    // Searches for the entry because the ticking routine is still running and adds its own.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "caught step failed"), journal.end());
}

TEST_F(RoutineTest, CompletableWaitResumesAfterTheUpdatesOnceDone) {
    FakeRequest request;
    RoutineHandle handle = runner->StartRoutine(runner->WaitsFor(request));
    // Frames 2 and 3 pass with the request not done.
    Step(2, 0.0);
    EXPECT_TRUE(handle.IsRunning());
    TakeProbeJournal();

    // Finishes the request inside Update. The scheduler polls after the updates, so the routine
    // resumes in that very frame, number 4, instead of the next.
    phases->GetComponent<TestSupport::Probe>()->react = [&](TestSupport::Probe&, const std::string& callback) {
        if (callback == "Update") request.done = true;
    };
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "R.request done in frame 4", "P.LateUpdate"}));
    EXPECT_FALSE(handle.IsRunning());

    // Already done: the routine goes straight on.
    runner->StartRoutine(runner->WaitsFor(request));
    EXPECT_EQ(TakeProbeJournal(), (Strings{"R.request done in frame 4"}));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutinesHandle) {
    RoutineHandle ticks = runner->StartRoutine(runner->Ticks("t"));
    RoutineHandle waiter = runner->StartRoutine(runner->WaitsForHandle(ticks));
    Step(1, 0.0);
    EXPECT_TRUE(waiter.IsRunning());
    // Being stopped counts as ended for a waiter, which notices it at its next check in the
    // following frame.
    ticks.Stop();
    Step(1, 0.0);
    EXPECT_FALSE(waiter.IsRunning());
    const Strings journal = TakeProbeJournal();
    EXPECT_EQ(journal.back(), "P.LateUpdate");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "R.other ended"), journal.end());
}

TEST_F(RoutineTest, WaitingOnARoutineItStarts) {
    runner->StartRoutine(runner->WaitsForStarted());
    // Steps frames 2, 3 and 4.
    Step(3, 0.0);
    // The inner one ends in frame 3; the waiter, checked before it in that pass, sees it in frame 4.
    const Strings journal = TakeProbeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "R.started one ended in frame 4"), journal.end());
}

TEST_F(RoutineTest, HandleCopiesStartEmpty) {
    RoutineHandle handle = runner->StartRoutine(runner->Ticks("t"));
    // A handle copy does not share the routine; only the original still reports it as running.
    const RoutineHandle copy(handle);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(copy.IsRunning());
}

// Components that die without callbacks take their routines with them; one that is kept is not
// left half-dead.
TEST_F(RoutineTest, ComponentsDyingWithoutCallbacksEndTheirRoutines) {
    // Made under an object in teardown: it goes with it and starts nothing. Moved there: refused,
    // so it keeps its routine.
    SceneObject& dying = SceneObject::Create("Dying");
    // A Ref can be asked after the component's death whether it is still alive, which a plain
    // pointer cannot.
    Engine::Ref<Runner> late;
    RoutineHandle lateTicks;
    // The reaction runs while the dying tree is being torn down, the moment at which both moving
    // and creating objects under it are tried.
    dying.CreateChild("Mover").AddComponent<TestSupport::Probe>().react = [&](TestSupport::Probe&,
                                                                                const std::string& callback) {
        if (callback != "OnDestroy") return;
        // Refused, as the runner would otherwise die with the tree; its parent is checked to be
        // null afterwards.
        runner->GetTransform().SetParent(&dying.GetTransform(), Engine::ParentPose::KeepWorld);
        late = dying.CreateChild("Late").AddComponent<Runner>();
        // The component exists at this point but belongs to a dying object, so the handle comes
        // back not running.
        lateTicks = late->StartRoutine(late->Ticks("late"));
    };
    RoutineHandle ticks = runner->StartRoutine(runner->Ticks("t"));
    Engine::Destroy(&dying);
    Step(1, 0.0);
    EXPECT_TRUE(ticks.IsRunning());
    EXPECT_EQ(runner->GetSceneObject().GetParent(), nullptr);
    EXPECT_FALSE(Engine::IsAlive(late));
    EXPECT_FALSE(lateTicks.IsRunning());
    // The one left is the runner's own ticking routine.
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 1u);
    // Leaves nothing running, so the count of 0 after the unload speaks for the respawners alone.
    ticks.Stop();

    // Those an unload gives up on after a few rounds of respawning.
    LoadScene([](Engine::Scene& scene) { scene.CreateObject("First").AddComponent<Respawner>(); });
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Next");
    // The scene change is carried out while stepping, including the rounds of respawning.
    Step(1, 0.0);
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 0u);
    // A routine kept by mistake would be resumed here and add to the counter of a component that
    // is gone.
    Step(1, 0.0);
}

// A long frame gives at most the maximum delta; a wait begun in a fixed step is measured in frame
// time, like every wait of seconds. Frames of 0.3 s make a wait measured in fixed time end a frame
// early, and an unclamped delta end it in the next frame.
TEST_F(RoutineTest, SecondsAwaitedAfterAFixedStepLastInFrameTimeAfterALongFrame) {
    // Far above the maximum delta: the scaled delta is cut to that maximum, while the unscaled one
    // keeps the full 100 s.
    Step(1, 100.0);
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), Engine::Time::MaximumDeltaTime());
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 100.0f);
    runner->handle = runner->StartRoutine(runner->SecondsFromAFixedStep(1.0));
    // The wait begins in a frame's fixed step and then adds 0.3 s a frame: 0.9 is too short, 1.2
    // is enough. The limit of 10 frames keeps a wait that never ends from hanging the test.
    for (int frame = 0; frame < 10 && runner->handle.IsRunning(); ++frame) Step(1, 0.3);
    EXPECT_FALSE(runner->handle.IsRunning());
    // The small tolerance absorbs rounding in the summed frame times; 1.3 as the upper limit
    // admits 1.2 but not one frame more.
    EXPECT_GE(runner->waited, 1.0 - 1e-6);
    EXPECT_LT(runner->waited, 1.3);
}

TEST_F(RoutineTest, NonFiniteWaitsEndInTheNextFrameWithAWarning) {
    // Covers NaN and both infinities, each scaled and unscaled. A NaN deadline would never compare
    // as reached, and an infinite one would never come.
    for (const double seconds : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        for (const bool unscaled : {false, true}) {
            SCOPED_TRACE(std::to_string(seconds) + (unscaled ? " unscaled" : " scaled"));
            // Cleared for each case so that exactly one warning belongs to the wait under test.
            log.Clear();
            RoutineHandle waiting = runner->StartRoutine(runner->Waits(Engine::SecondsWait{seconds, unscaled}));
            Step(1, 0.0);
            EXPECT_FALSE(waiting.IsRunning());
            ASSERT_EQ(log.Warnings().size(), 1u);
            EXPECT_EQ(log.Entries().front().contextName, "Runner");
        }
    }
}

// A wait on a handle that another component holds must not read the holder once it is freed.
TEST_F(RoutineTest, WaitOnAHandleHeldByAnotherComponentEndsWhenTheHolderDies) {
    Runner& holder = SceneObject::Create("Holder").AddComponent<Runner>();
    holder.handle = holder.StartRoutine(holder.Ticks("holder"));
    // The wait refers to a handle stored inside the holder, whose memory goes away below while the
    // wait is still pending.
    const RoutineHandle waiter = runner->StartRoutine(runner->WaitsForHandle(holder.handle));
    Step(1, 0.0);
    EXPECT_TRUE(waiter.IsRunning());
    // Ends the holder's routine and frees its handle between two frames, so the next check happens
    // with the holder already gone.
    Engine::DestroyImmediate(&holder.GetSceneObject());
    TakeProbeJournal();
    Step(1, 0.0);
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "R.other ended", "P.LateUpdate"}));
}

// The frame of another object's member routine ends with that object; the routine awaiting it goes
// on in the next frame, and one started on such a frame ends.
TEST_F(RoutineTest, MemberRoutinesOfAnotherObjectEndWithIt) {
    // Lives in the test because the worker and the source are gone when it is read.
    int released = 0;
    struct Case {
        const char* what;
        std::function<RoutineHandle()> start;
        std::function<void()> destroy;
        Strings afterDeath;
    };
    // The cases below capture these by reference. They are null while the list is built and are
    // set anew in each round before a case uses them.
    Worker* worker = nullptr;
    Source* source = nullptr;
    const std::vector<Case> cases = {
        {"a component's, awaited", [&] { return runner->StartRoutine(runner->AwaitsWork(worker)); },
         [&] { Engine::DestroyImmediate(&worker->GetSceneObject()); }, {"P.Update", "R.after work", "P.LateUpdate"}},
        {"a component's, destroyed at the frame's end",
         [&] { return runner->StartRoutine(runner->AwaitsWork(worker)); },
         [&] {
             // Deferred destruction lets the worker's routine take one more step, work.third,
             // before its frame goes at the end of this frame. That is why work.fourth never
             // appears.
             Engine::Destroy(&worker->GetSceneObject());
             Step(1, 0.0);
             EXPECT_EQ(TakeProbeJournal(), (Strings{"P.Update", "work.third of Worker", "P.LateUpdate"}));
         },
         {"P.Update", "R.after work", "P.LateUpdate"}},
        {"a component's, started", [&] { return runner->StartRoutine(worker->Work()); },
         [&] { Engine::DestroyImmediate(&worker->GetSceneObject()); }, {"P.Update", "P.LateUpdate"}},
        {"an asset's, awaited", [&] { return runner->StartRoutine(runner->AwaitsFetch(source)); },
         [&] { Engine::DestroyImmediate(source); }, {"P.Update", "R.after fetch", "P.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        released = 0;
        worker = &SceneObject::Create("Worker").AddComponent<Worker>();
        worker->released = &released;
        // Tells after the case whether the worker survived it, as it does when only the asset is
        // destroyed.
        const Engine::Ref<Worker> workerRef = *worker;
        source = &Engine::AssetRegistry::Create<Source>("Source");
        source->released = &released;
        const RoutineHandle handle = c.start();
        // Brings the awaited routine past its first wait, so it is destroyed while suspended in
        // the middle.
        Step(1, 0.0);
        TakeProbeJournal();
        c.destroy();
        // Read before the next frame: the guard has already run by the time the destruction is
        // over, without the scheduler's help.
        EXPECT_EQ(released, 1) << "the frame goes with its object";
        Step(1, 0.0);
        EXPECT_EQ(TakeProbeJournal(), c.afterDeath);
        EXPECT_FALSE(handle.IsRunning());
        if (workerRef) Engine::Destroy(&workerRef->GetSceneObject());
        Engine::Destroy(source);
        // Lets the deferred destruction finish, so the next round starts without objects from this
        // one.
        Step(1, 0.0);
    }
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 0u);
}
