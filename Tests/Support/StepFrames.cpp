/*
 * Both functions step fixed frames of a sixtieth of a second but measure their limit on the wall
 * clock, so engine time and real time advance at different rates.
 */
#include "Tests/Support/StepFrames.h"

#include <thread>

#include "Engine/Core/Runtime.h"

namespace TestSupport {

namespace {

void StepOnce() {
    // The fixture's default frame length.
    Engine::Runtime::Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

bool StepFramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Tested before the first step, so a condition that already holds runs no frame.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        StepOnce();
    }
    return true;
}

void StepFramesFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) StepOnce();
}

}  // namespace TestSupport
