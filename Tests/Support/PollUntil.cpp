/*
 * Both overloads share one loop that pumps the transfers, tests the condition, checks the deadline
 * and sleeps a millisecond. A condition that holds at once costs one poll and no sleep.
 */
#include "Tests/Support/PollUntil.h"

#include <thread>

#include "Engine/Net/NetPoll.h"

namespace TestSupport {

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        Engine::Net::PollTransfers();
        if (condition()) {
            return true;
        }
        // Checked after the condition, so even a limit of zero gives one poll and one test.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool PollUntil(const Engine::Net::WebRequest& request, std::chrono::milliseconds limit) {
    return PollUntil([&request] { return request.IsDone(); }, limit);
}

}  // namespace TestSupport
