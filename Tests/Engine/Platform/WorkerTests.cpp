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

    Engine::Routine Await(WorkerTask<std::string> task) {
        seen.push_back("waiting");
        co_await task;
        seen.push_back("result:" + task.Take());
    }
};

class WorkerTest : public TestSupport::RuntimeFixture {};

}  // namespace

TEST_F(WorkerTest, FramesGoOnWhileAJobRunsAndItsWarningsAreWrittenWhenTaken) {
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
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(second.IsDone());  // jobs run in the order given

    release.set_value();
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return !handle.IsRunning(); }));
    EXPECT_EQ(awaiter.seen, (std::vector<std::string>{"waiting", "result:one"}));
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"first job, before waiting", "first job, done"}));

    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return second.IsDone(); }));
    EXPECT_EQ(second.Take(), "two");
    EXPECT_EQ(log.Warnings().back(), "second job");
    EXPECT_THROW(second.Take(), Engine::InvalidOperationException);
}

TEST_F(WorkerTest, WhatAJobThrowsComesOutOfTake) {
    auto failing = Worker::Run([]() -> int { throw std::runtime_error("bad reply"); });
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

TEST_F(WorkerTest, TheWorkIsFreedOnTheWorkerAndADroppedResultWithTheJob) {
    auto input = std::make_shared<std::string>("a large reply");
    auto output = std::make_shared<std::string>("its data");
    const std::weak_ptr<std::string> inputAlive = input, outputAlive = output;
    auto kept = Worker::Run([input = std::move(input)] { return input->size(); });
    auto dropped = Worker::Run([output = std::move(output)]() mutable { return std::move(output); });
    output.reset();
    dropped = {};
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return kept.IsDone() && outputAlive.expired(); }));
    // The task still holds its job, but the job let go of what its work held.
    EXPECT_TRUE(inputAlive.expired());
    EXPECT_EQ(kept.Take(), std::string("a large reply").size());
}

TEST_F(WorkerTest, ResetCancelsTheJobsNotStartedAndWaitsForTheRunningOne) {
    std::atomic<bool> started{false}, laterRan{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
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
    std::thread resetter([&] {
        Worker::Reset();
        resetDone = true;
    });
    while (!later.IsDone()) std::this_thread::yield();
    EXPECT_FALSE(running.IsDone());
    EXPECT_FALSE(resetDone);
    release.set_value();
    resetter.join();

    EXPECT_TRUE(running.IsDone());
    EXPECT_EQ(running.Take(), 1);
    EXPECT_FALSE(laterRan);
    EXPECT_THROW(later.Take(), std::runtime_error);

    // A new thread takes the next job.
    auto next = Worker::Run([] { return 3; });
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return next.IsDone(); }));
    EXPECT_EQ(next.Take(), 3);
}
