/*
 * Issues random hex tokens and later tells whether one is valid, expired or unknown. Both methods
 * work on one expiry map under the mutex, and Issue also clears out entries that expired long ago.
 */
#include "Tools/DemoApi/TokenStore.h"

#include <algorithm>

namespace Tools::DemoApi {

namespace {

// Gives 64 hex digits. It must stay a multiple of 4, because each random draw supplies four bytes.
constexpr int TokenBytes = 32;
// An expired token is still recognised as expired for this long, then forgotten.
constexpr auto ForgetAfter = std::chrono::hours(1);

}  // namespace

std::string TokenStore::Issue(TimePoint now, int lifetimeSeconds) {
    static const char Hex[] = "0123456789abcdef";
    std::lock_guard lock(mutex_);
    std::erase_if(expiries_, [&](const auto& entry) { return entry.second + ForgetAfter <= now; });
    std::string token;
    do {
        token.clear();
        for (int i = 0; i < TokenBytes; i += 4) {
            unsigned int bits = random_();
            for (int b = 0; b < 4; ++b) {
                token += Hex[(bits >> (b * 8 + 4)) & 0xF];
                token += Hex[(bits >> (b * 8)) & 0xF];
            }
        }
    } while (expiries_.contains(token));
    // A negative lifetime counts as 0, and Validate's strict comparison then reports the token as
    // expired at once.
    expiries_[token] = now + std::chrono::seconds(std::max(0, lifetimeSeconds));
    return token;
}

TokenStore::Check TokenStore::Validate(const std::string& token, TimePoint now) {
    std::lock_guard lock(mutex_);
    auto found = expiries_.find(token);
    if (found == expiries_.end()) return Check::Unknown;
    return now < found->second ? Check::Valid : Check::Expired;
}

}  // namespace Tools::DemoApi
