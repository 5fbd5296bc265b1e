/*
 * Runs queued jobs one at a time, in order, on a single background thread. Execute stores the
 * job's exception and log entries in the job and then sets done_; Finish later writes those
 * entries and rethrows the exception on the thread that calls it. Stop cancels what is still
 * queued, waits for the running job and leaves the worker ready for new work.
 */
#include "Engine/Platform/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Engine {

namespace {

class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread() { Stop(); }

    void Enqueue(std::shared_ptr<Detail::WorkerJob> job) {
        {
            std::unique_lock lock(mutex_);
            // Work queued while a stop is under way would never run: it is gone with the stop.
            if (stopping_) {
                // Released first, so Cancel does not run under the queue's mutex.
                lock.unlock();
                job->Cancel();
                return;
            }
            // The thread starts with the first job, and again with the first job after a Stop.
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    std::size_t QueuedCount() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

    void Stop() {
        std::deque<std::shared_ptr<Detail::WorkerJob>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Taken out under the lock but cancelled after it, so the loop can no longer pick
            // these jobs up.
            dropped.swap(queue_);
        }
        wake_.notify_all();
        for (const auto& job : dropped) job->Cancel();
        // Enqueue leaves thread_ alone while stopping_ is set, so joining outside the lock is safe.
        if (thread_.joinable()) thread_.join();
        std::lock_guard lock(mutex_);
        // Cleared only after the join; earlier, the old loop could miss the stop and keep waiting,
        // and the join would not return.
        stopping_ = false;
    }

private:
    void Loop() {
        while (true) {
            std::shared_ptr<Detail::WorkerJob> job;
            {
                std::unique_lock lock(mutex_);
                // The condition is checked before sleeping and after each wake-up, so a
                // notification sent before the wait began is not lost.
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // A stop wins over queued work.
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs without the lock, so other threads can queue jobs meanwhile.
            job->Execute();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Detail::WorkerJob>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

WorkerThread& Thread() {
    static WorkerThread thread;
    return thread;
}

}  // namespace

namespace Detail {

void WorkerJob::Execute() {
    {
        LogCollector collector;
        try {
            Run();
        } catch (...) {
            error_ = std::current_exception();
        }
        logged_ = collector.Take();
    }
    // Stored last with release order: a thread that reads true with acquire order also sees error_
    // and logged_ complete.
    done_.store(true, std::memory_order_release);
}

void WorkerJob::Cancel() {
    error_ = std::make_exception_ptr(std::runtime_error("The work was cancelled before it ran."));
    done_.store(true, std::memory_order_release);
}

void WorkerJob::Finish() {
    // Written before the rethrow, so a failed job's entries are not lost. They are cleared
    // afterwards, so a second Finish does not repeat them, though it throws the same error again.
    for (const LogEntry& entry : logged_) Log::Write(entry);
    logged_.clear();
    if (error_) std::rethrow_exception(error_);
}

void EnqueueWorkerJob(std::shared_ptr<WorkerJob> job) { Thread().Enqueue(std::move(job)); }

}  // namespace Detail

std::size_t Worker::QueuedCount() { return Thread().QueuedCount(); }

void Worker::Reset() { Thread().Stop(); }

}  // namespace Engine
