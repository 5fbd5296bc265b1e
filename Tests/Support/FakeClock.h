#pragma once

#include "Engine/Platform/Clock.h"

namespace TestSupport {

// Replaces the engine clock while it lives; time moves only when the test moves it.
class FakeClock {
public:
    explicit FakeClock(Engine::UtcTime start = Engine::Clock::FromDate(2026, 3, 15));
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    Engine::UtcTime Now() const { return now_; }
    void Set(Engine::UtcTime time) { now_ = time; }
    void AdvanceSeconds(double seconds) { now_ = Engine::Clock::AddSeconds(now_, seconds); }

private:
    Engine::UtcTime now_;
};

}  // namespace TestSupport
