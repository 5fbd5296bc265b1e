/*
 * Tests background jobs whose results are handed back to the frame thread. Run queues a job, the
 * jobs run one after another, and Take delivers the result, the exception and the held-back log
 * entries. Promises hold jobs at known points, so the tests don't depend on timing, and
 * StepFramesUntil keeps frames going until a job has ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Worker.h"
#include "Engine/Routines/Routine.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"

using Engine::Worker;
using Engine::WorkerTask;

namespace {

class Awaiter : public Engine::Component {
public:
    std::vector<std::string> seen;

    // Awaiting the task only waits for it to end; the result is fetched by Take. The task is a
    // by-value parameter, so it lives in the coroutine for as long as the routine waits.
    Engine::Routine Await(WorkerTask<std::string> task) {
        seen.push_back("waiting");
        co_await task;
        seen.push_back("result:" + task.Take());
    }
};

class WorkerTest : public TestSupport::RuntimeFixture {};

}  // namespace

TEST_F(WorkerTest, FramesGoOnWhileAJobRunsAndItsWarningsAreWrittenWhenTaken) {
    // The first job blocks on this until the test sets it, which keeps it running for as many
    // frames as needed.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto first = Worker::Run([released] {
        Engine::Log::Warning("first job, before waiting");
        released.wait();
        Engine::Log::Warning("first job, done");
        return std::string("one");
    });
    auto second = Worker::Run([] {
        Engine::Log::Warning("second job");
        return std::string("two");
    });
    auto& awaiter = ActiveScene().CreateObject("Awaiter").AddComponent<Awaiter>();
    const auto handle = awaiter.StartRoutine(awaiter.Await(std::move(first)));

    // The job waits for the frame thread, which is not held up by it.
    Step(5);
    EXPECT_EQ(awaiter.seen, std::vector<std::string>{"waiting"});
    // The first job may have logged already, but entries from a job are held back until its result
    // is taken.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(second.IsDone());  // jobs run in the order given

    release.set_value();
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return !handle.IsRunning(); }));
    EXPECT_EQ(awaiter.seen, (std::vector<std::string>{"waiting", "result:one"}));
    // The second job may have run by now; its warning is absent because nobody has taken its
    // result.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"first job, before waiting", "first job, done"}));

    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return second.IsDone(); }));
    EXPECT_EQ(second.Take(), "two");
    EXPECT_EQ(log.Warnings().back(), "second job");
    // A result can be taken once only.
    EXPECT_THROW(second.Take(), Engine::InvalidOperationException);
}

TEST_F(WorkerTest, WhatAJobThrowsComesOutOfTake) {
    auto failing = Worker::Run([]() -> int { throw std::runtime_error("bad reply"); });
    // Thrown as well as the runtime_error to show that the exception's type comes through, not
    // just its text.
    auto starved = Worker::Run([]() -> int { throw std::bad_alloc(); });
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return failing.IsDone() && starved.IsDone(); }));
    try {
        failing.Take();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "bad reply");
    }
    EXPECT_THROW(starved.Take(), std::bad_alloc);
}

TEST_F(WorkerTest, WhatAJobHoldsIsFreedOnTheWorker) {
    const auto frameThread = std::this_thread::get_id();
    // The plain field is written before the atomic flag, so a thread that has seen done set can
    // read it without a race.
    struct Freed {
        std::atomic<bool> done{false};
        std::thread::id on;
    } input, output, released;
    // A text that notes where it was freed.
    const auto Tracked = [](Freed& freed) {
        return std::shared_ptr<std::string>(new std::string("large"), [&freed](std::string* text) {
            delete text;
            freed.on = std::this_thread::get_id();
            freed.done = true;
        });
    };
    // Held until every job is given, so none has ended before its task is dropped.
    std::promise<void> go;
    // Jobs run in order, so this one blocks those behind it until go is set.
    auto holder = Worker::Run([started = go.get_future().share()] {
        started.wait();
        return 0;
    });
    // The job is the sole owner of the text, so the text is freed when the job lets go of its
    // work, even though the task is still held.
    auto kept = Worker::Run([text = Tracked(input)] { return text->size(); });
    // Here the text moves into the job's result, which nobody will take, so freeing it falls to
    // the end of the job.
    auto dropped = Worker::Run([text = Tracked(output)]() mutable { return std::move(text); });
    dropped = {};  // its result goes when the job ends
    Worker::Release(Tracked(released));
    go.set_value();
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return kept.IsDone() && output.done && released.done; }));
    // The task still holds its job, but the job let go of what its work held.
    ASSERT_TRUE(input.done);
    for (const Freed* freed : {&input, &output, &released}) EXPECT_NE(freed->on, frameThread);
    EXPECT_EQ(kept.Take(), 5u);
}

TEST_F(WorkerTest, ResetCancelsTheJobsNotStartedAndWaitsForTheRunningOne) {
    std::atomic<bool> started{false}, laterRan{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The flag matters because a job still in the queue would be cancelled by Reset; the test
    // waits for it before going on.
    auto running = Worker::Run([&started, released] {
        started = true;
        released.wait();
        return 1;
    });
    auto later = Worker::Run([&laterRan] {
        laterRan = true;
        return 2;
    });
    while (!started) std::this_thread::yield();
    std::atomic<bool> resetDone{false};
    // Reset blocks until the running job ends, so it gets a thread of its own; called here it
    // would never return, as this thread is the one to release the job.
    std::thread resetter([&] {
        Worker::Reset();
        resetDone = true;
    });
    while (!later.IsDone()) std::this_thread::yield();
    // The later job is reported done once cancelled, which proves that Reset is under way while
    // the first job is still held.
    EXPECT_FALSE(running.IsDone());
    EXPECT_FALSE(resetDone);
    release.set_value();
    resetter.join();

    EXPECT_TRUE(running.IsDone());
    // The running job was allowed to finish, so its result is kept; the cancelled one throws from
    // Take.
    EXPECT_EQ(running.Take(), 1);
    EXPECT_FALSE(laterRan);
    EXPECT_THROW(later.Take(), std::runtime_error);

    // A new thread takes the next job.
    auto next = Worker::Run([] { return 3; });
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return next.IsDone(); }));
    EXPECT_EQ(next.Take(), 3);
}
