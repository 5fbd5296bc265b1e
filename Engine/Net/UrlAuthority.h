#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Net {

// The scheme and host of an absolute URL, read by libcurl's own URL parser, so a check made here
// holds for the host a WebRequest to that URL really connects to.
struct UrlAuthority {
    // Lower case, as "https".
    std::string scheme;
    // As the client uses it: "example.com", "127.0.0.1" (numeric forms normalised), "[::1]".
    std::string host;

    // None for text that is not an absolute URL with a scheme and a host.
    static std::optional<UrlAuthority> Parse(std::string_view url);
    // The absolute URL that a reference (a redirect's Location) names when read against base, as
    // the client resolves it; none when either cannot be read.
    static std::optional<std::string> Resolve(std::string_view base, std::string_view reference);

    // The host always names this computer: "localhost", an IPv4 address in 127.0.0.0/8, or ::1.
    bool IsLoopbackHost() const;
};

}  // namespace Engine::Net
