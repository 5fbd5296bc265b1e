#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Events/Event.h"
#include "Engine/Platform/Clock.h"

namespace DataViz::Data::Sources {

// The one bearer session of the process: kept in memory only, across scene loads. The token is
// never logged or written anywhere.
class ApiAuthSession {
public:
    // The session counts as expired this long before the server's expiry.
    static constexpr double ExpirySkewSeconds = 10.0;

    // A token is held, valid or not.
    static bool HasStoredToken();
    // A token is held and now + ExpirySkewSeconds is before the expiry.
    static bool IsAuthenticated();
    // "Bearer <token>" (or the server's own scheme); absent unless authenticated.
    static std::optional<std::string> AuthorizationHeader();
    static const std::string& TokenType();
    // Whether the held token stands in the text (a server that echoes its request), so that such a
    // text is never logged or shown.
    static bool TokenAppearsIn(std::string_view text);
    static Engine::UtcTime ExpiresAtUtc();

    // Starts a session expiring expiresInSeconds from now (negative counts as 0), then raises
    // SessionChanged, also when the token is blank or already expired.
    static void SetSession(std::string_view token, std::string_view type, std::int32_t expiresInSeconds);
    // Drops the session; only when a token was held, raises SessionChanged and then SessionEnded
    // with the reason ("Session ended." when blank).
    static void Clear(std::string_view reason);

    // Handlers that throw are logged and the next one still runs; subscribe with an owner so a
    // destroyed component's handler is dropped.
    static Engine::GuardedEvent<>& SessionChanged();
    static Engine::GuardedEvent<const std::string&>& SessionEnded();

    // For tests: signed out without raising anything, and no handlers.
    static void ResetForTests();
};

}  // namespace DataViz::Data::Sources
