#include "DataViz/Data/Sources/Session/ApiAuthSession.h"

#include <algorithm>

#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;

namespace {

constexpr std::string_view DefaultTokenType = "bearer";

struct SessionState {
    std::string accessToken;
    std::string tokenType{DefaultTokenType};
    Engine::UtcTime expiresAtUtc = Engine::Clock::MinValue();
    Engine::GuardedEvent<> sessionChanged;
    Engine::GuardedEvent<const std::string&> sessionEnded;
};

SessionState& State() {
    static SessionState state;
    return state;
}

void SignOut(SessionState& state) {
    state.accessToken.clear();
    state.tokenType = DefaultTokenType;
    state.expiresAtUtc = Engine::Clock::MinValue();
}

}  // namespace

bool ApiAuthSession::HasStoredToken() { return !State().accessToken.empty(); }

bool ApiAuthSession::IsAuthenticated() {
    // Adds the skew to now rather than subtracting it from the expiry, which may be the earliest time.
    return HasStoredToken() &&
           Engine::Clock::AddSeconds(Engine::Clock::UtcNow(), ExpirySkewSeconds) < State().expiresAtUtc;
}

std::optional<std::string> ApiAuthSession::AuthorizationHeader() {
    if (!IsAuthenticated()) return std::nullopt;
    std::string scheme = Text::Trim(State().tokenType);
    if (scheme.empty() || Text::EqualsIgnoreCase(scheme, DefaultTokenType)) scheme = "Bearer";
    return scheme + " " + State().accessToken;
}

const std::string& ApiAuthSession::TokenType() { return State().tokenType; }

bool ApiAuthSession::TokenAppearsIn(std::string_view text) {
    const std::string& token = State().accessToken;
    return !token.empty() && text.find(token) != std::string_view::npos;
}

Engine::UtcTime ApiAuthSession::ExpiresAtUtc() { return State().expiresAtUtc; }

void ApiAuthSession::SetSession(std::string_view token, std::string_view type, std::int32_t expiresInSeconds) {
    SessionState& state = State();
    state.accessToken = Text::Trim(token);
    state.tokenType = Text::IsBlank(type) ? std::string(DefaultTokenType) : Text::Trim(type);
    state.expiresAtUtc = Engine::Clock::AddSeconds(Engine::Clock::UtcNow(), std::max<std::int32_t>(0, expiresInSeconds));
    state.sessionChanged.Raise();
}

void ApiAuthSession::Clear(std::string_view reason) {
    SessionState& state = State();
    const bool held = HasStoredToken();
    SignOut(state);
    if (!held) return;
    state.sessionChanged.Raise();
    state.sessionEnded.Raise(Text::IsBlank(reason) ? std::string("Session ended.") : std::string(reason));
}

Engine::GuardedEvent<>& ApiAuthSession::SessionChanged() { return State().sessionChanged; }

Engine::GuardedEvent<const std::string&>& ApiAuthSession::SessionEnded() { return State().sessionEnded; }

void ApiAuthSession::ResetForTests() {
    SessionState& state = State();
    SignOut(state);
    state.sessionChanged.Clear();
    state.sessionEnded.Clear();
}

}  // namespace DataViz::Data::Sources
