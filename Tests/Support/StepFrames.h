#pragma once

#include <chrono>
#include <functional>

namespace TestSupport {

// Steps frames with short sleeps, so that replies of real servers can arrive, until the condition
// holds; false once the limit of wall time has passed.
bool StepFramesUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));

// Steps frames for this long of wall time: long enough for a late reply to have come, if it would.
void StepFramesFor(std::chrono::milliseconds span);

}  // namespace TestSupport
