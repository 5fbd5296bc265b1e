#pragma once

#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>

namespace Tools::DemoApi {

// The bearer tokens handed out by the sign-in, each valid until its expiry. Safe to use from the
// server's threads. Tokens are never logged.
class TokenStore {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    enum class Check { Valid, Unknown, Expired };

    // A new random token valid from now for the given number of seconds (0: already expired).
    std::string Issue(TimePoint now, int lifetimeSeconds);
    Check Validate(const std::string& token, TimePoint now);

private:
    std::mutex mutex_;
    std::random_device random_;
    std::unordered_map<std::string, TimePoint> expiries_;
};

}  // namespace Tools::DemoApi
