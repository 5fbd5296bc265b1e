#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Platform/Log.h"

namespace Engine {

namespace Detail {

// One job given to the worker, shared by the worker's queue and the task that waits for it.
class WorkerJob {
public:
    WorkerJob() = default;
    WorkerJob(const WorkerJob&) = delete;
    WorkerJob& operator=(const WorkerJob&) = delete;
    virtual ~WorkerJob() = default;

    // On the worker: runs the work with what it logs kept, then marks the job done.
    void Execute();
    // The job will never run: it ends with an error.
    void Cancel();
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Once done, on the frame thread: writes what the work logged, then rethrows what it threw.
    void Finish();

protected:
    virtual void Run() = 0;

private:
    std::atomic<bool> done_{false};
    std::vector<LogEntry> logged_;
    std::exception_ptr error_;
};

template <typename T>
class WorkerOutcome : public WorkerJob {
public:
    std::optional<T> result;
};

template <typename T, typename Work>
class WorkerJobOf final : public WorkerOutcome<T> {
public:
    explicit WorkerJobOf(Work work) : work_(std::move(work)) {}

private:
    void Run() override {
        this->result.emplace((*work_)());
        // What the work holds (a reply's text) is freed here, on the worker.
        work_.reset();
    }

    std::optional<Work> work_;
};

void EnqueueWorkerJob(std::shared_ptr<WorkerJob> job);

}  // namespace Detail

// The frame thread's handle on a job of the Worker. A routine waits for it with co_await (it has
// IsDone). Dropping the task does not stop the job; its result is dropped when the job ends.
template <typename T>
class WorkerTask {
public:
    WorkerTask() = default;

    bool IsDone() const { return !job_ || job_->IsDone(); }
    // Once done, on the frame thread: writes what the job logged, in order, then gives its result
    // or throws what it threw. Once only.
    T Take() {
        if (!job_ || !job_->IsDone()) throw InvalidOperationException("A worker's result is taken once, when done.");
        const auto job = std::exchange(job_, {});
        job->Finish();
        return std::move(*job->result);
    }

private:
    friend class Worker;
    explicit WorkerTask(std::shared_ptr<Detail::WorkerOutcome<T>> job) : job_(std::move(job)) {}

    std::shared_ptr<Detail::WorkerOutcome<T>> job_;
};

// Pure work (reading and mapping a large reply) off the frame thread, so that no frame waits for
// it: one background thread runs the jobs in the order given. A job must not touch scene objects,
// components, assets or anything else the frame thread owns; what it logs is written when its
// task is taken.
class Worker {
public:
    template <typename Work>
    static WorkerTask<std::invoke_result_t<Work&>> Run(Work work) {
        using T = std::invoke_result_t<Work&>;
        static_assert(!std::is_void_v<T>, "a worker's job gives a result");
        auto job = std::make_shared<Detail::WorkerJobOf<T, Work>>(std::move(work));
        Detail::EnqueueWorkerJob(job);
        return WorkerTask<T>(std::move(job));
    }

    // Lets go of the value on the worker, so that a large structure (the data sets of an earlier
    // load) is freed there rather than in a frame.
    template <typename T>
    static void Release(T value) {
        Run([held = std::move(value)]() mutable {
            T gone = std::move(held);
            return true;
        });
    }

    // Jobs given and not yet started.
    static std::size_t QueuedCount();
    // Waits for the job under way, cancels those not yet started (their tasks throw when taken) and
    // joins the thread; the next Run starts a new one. The runtime's reset; also done at exit.
    static void Reset();
};

}  // namespace Engine
