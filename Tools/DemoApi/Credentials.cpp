#include "Tools/DemoApi/Credentials.h"

#include <algorithm>

namespace Tools::DemoApi {

bool Credentials::Matches(std::string_view user, std::string_view password) const {
    bool userMatches = ConstantTimeEquals(user, user_);
    bool passwordMatches = ConstantTimeEquals(password, password_);
    return userMatches & passwordMatches;
}

bool Credentials::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // The loop runs over the longer text whatever the contents; only the lengths show in its time.
    std::size_t length = std::max(a.size(), b.size());
    volatile unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference = difference | static_cast<unsigned char>(x ^ y);
    }
    return difference == 0;
}

}  // namespace Tools::DemoApi
