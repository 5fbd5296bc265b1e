#pragma once

#include <string>
#include <string_view>

namespace Tools::DemoApi {

// The one user name and password the demo accepts. The password is never logged or shown.
class Credentials {
public:
    Credentials(std::string user, std::string password) : user_(std::move(user)), password_(std::move(password)) {}

    // Both parts are always compared in full, so the time taken tells nothing about which part or
    // how much of it matched.
    bool Matches(std::string_view user, std::string_view password) const;

    static bool ConstantTimeEquals(std::string_view a, std::string_view b);

private:
    std::string user_;
    std::string password_;
};

}  // namespace Tools::DemoApi
