#pragma once

#include <chrono>
#include <functional>

#include "Engine/Net/WebRequest.h"

namespace TestSupport {

// Drives Engine::Net::PollTransfers, with short sleeps, until the condition holds or the limit
// passes; tells whether it held. Stands in for the frame loop in tests without routines.
bool PollUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// The same until the request is done.
bool PollUntil(const Engine::Net::WebRequest& request,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace TestSupport
