/*
 * Routes the engine clock to `now_` through a source that holds `this`.
 */
#include "Tests/Support/FakeClock.h"

namespace TestSupport {

FakeClock::FakeClock(Engine::UtcTime start) : now_(start) {
    Engine::Clock::SetSource([this] { return now_; });
}

FakeClock::~FakeClock() { Engine::Clock::ResetSource(); }

}  // namespace TestSupport
