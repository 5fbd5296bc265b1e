#include "DataViz/Data/Sources/ApiDataSource.h"

#include <algorithm>
#include <utility>

#include "DataViz/Data/Sources/ApiAuthSession.h"
#include "DataViz/Data/Sources/ApiErrorBody.h"
#include "Engine/Json/JsonMapper.h"
#include "Engine/Net/UrlAuthority.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;
using Engine::Net::WebRequest;

namespace {

constexpr std::string_view NotSignedIn = "Not signed in.";
constexpr std::string_view SessionExpired = "Session expired.";
constexpr std::string_view ValidationFailed = "Request validation failed.";

std::string WithLeadingSlash(std::string path) {
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return path;
}

// Returns the index of the first character that is not white space, or text.size() when there is
// none. The decoder advances a copy of the index, so i still points at the start of the character
// that stopped the loop.
std::size_t SkipWhiteSpace(std::string_view text, std::size_t i) {
    while (i < text.size()) {
        std::size_t next = i;
        if (!Text::IsWhiteSpace(Text::NextCodePoint(text, next))) break;
        i = next;
    }
    return i;
}

// The first "msg" text of a validation list, read from its "[" to its first "]".
std::string FirstListMessage(std::string_view list) {
    // In [{"msg":"field required"}] the key is found at index 2, the colon after it leads to the
    // next quote, and the text up to the closing quote, field required, is returned. A list
    // without such a text gives the general validation message.
    const std::size_t key = Text::FindIgnoreCase(list, "\"msg\"");
    if (key == std::string_view::npos) return std::string(ValidationFailed);
    const std::size_t colon = list.find(':', key);
    const std::size_t open = list.find('"', colon == std::string_view::npos ? 0 : colon);
    if (open == std::string_view::npos) return std::string(ValidationFailed);
    const std::size_t close = list.find('"', open + 1);
    if (close == std::string_view::npos) return std::string(ValidationFailed);
    return Text::Trim(list.substr(open + 1, close - open - 1));
}

}  // namespace

std::string_view ApiDataSource::DefaultBaseUrl() { return DATAVIZ_DEFAULT_BASE_URL; }

std::vector<DataSetPtr> ApiDataSource::LoadAll(const DataQueryFilters*) { return cached_; }

void ApiDataSource::ClearCache() {
    cached_.clear();
    lastError_.reset();
}

std::string ApiDataSource::ResolvedBaseUrl() const {
    std::string url = Text::IsBlank(baseUrl) ? std::string(DefaultBaseUrl()) : baseUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string ApiDataSource::BuildAuthUrl() const {
    const std::string path = Text::IsBlank(authPath) ? std::string(DefaultAuthPath) : Text::Trim(authPath);
    return ResolvedBaseUrl() + WithLeadingSlash(path);
}

std::string ApiDataSource::BuildUrl(std::string_view path, std::string_view fallback, const DataQueryFilters* filters,
                                    std::span<const ApiQueryKey> keys, const std::optional<std::string>& defaultPeriod,
                                    bool omitPeriodWhenDates) const {
    std::string chosen = !Text::IsBlank(path) ? std::string(path) : !Text::IsBlank(fallback) ? std::string(fallback) : "/";
    std::string url = ResolvedBaseUrl() + WithLeadingSlash(std::move(chosen));
    if (filters == nullptr) return url;

    DataQueryFilters query = filters->Clone();
    query.SanitizeLocationParents();
    const auto isSet = [](const std::optional<std::string>& text) { return text && !Text::IsBlank(*text); };
    if (omitPeriodWhenDates && (isSet(query.dateFrom) || isSet(query.dateTo))) {
        query.period.reset();
    } else if (!isSet(query.period)) {
        query.period = defaultPeriod;
    }
    return url + query.ToQueryString(keys);
}

int ApiDataSource::EffectiveTimeoutSeconds() const { return std::max(MinimumTimeoutSeconds, timeoutSeconds); }

std::optional<std::string> ApiDataSource::TransportProblem(std::string_view url) {
    const auto authority = Engine::Net::UrlAuthority::Parse(url);
    if (!authority || (authority->scheme != "http" && authority->scheme != "https")) {
        return "The API base URL is not a valid https URL.";
    }
    if (authority->scheme == "http" && !authority->IsLoopbackHost()) {
        return "The API base URL must use https; plain http is allowed only for this computer (localhost).";
    }
    return std::nullopt;
}

std::optional<WebRequest> ApiDataSource::CreateGet(const std::string& url) {
    const std::optional<std::string> header = ApiAuthSession::AuthorizationHeader();
    if (!header || header->empty()) {
        SetLastError(std::string(NotSignedIn));
        return std::nullopt;
    }
    if (auto problem = TransportProblem(url)) {
        SetLastError(std::move(*problem));
        return std::nullopt;
    }
    WebRequest request = WebRequest::Get(url);
    request.timeout = EffectiveTimeoutSeconds();
    request.SetRequestHeader("Authorization", *header);
    request.SetRequestHeader("Accept", "application/json");
    return request;
}

bool ApiDataSource::EnsureAuthenticated(const ErrorCallback& onError) {
    if (ApiAuthSession::IsAuthenticated()) return true;
    // The reason is chosen before the session is cleared, since clearing could change what
    // HasStoredToken answers. Fail comes after HandleUnauthorized because handlers of the
    // session's end may clear lastError_.
    const std::string reason(ApiAuthSession::HasStoredToken() ? SessionExpired : NotSignedIn);
    HandleUnauthorized(reason);
    Fail(reason, onError);
    return false;
}

void ApiDataSource::HandleUnauthorized(std::string_view reason) {
    ApiAuthSession::Clear(Text::IsBlank(reason) ? SessionExpired : reason);
}

void ApiDataSource::Fail(const std::string& message, const ErrorCallback& onError) {
    SetLastError(message);
    if (onError) onError(message);
}

std::optional<std::string> ApiDataSource::TryParseApiDetail(std::string_view body) {
    if (Text::IsBlank(body)) return std::nullopt;
    const auto read = Engine::Json::JsonMapper::Read<ApiErrorBody>(body);
    if (read.ok && read.hasRecord && read.value.detail && !Text::IsBlank(*read.value.detail)) {
        return Text::Trim(*read.value.detail);
    }

    // Not a plain detail text: look for one by hand, as in a validation error's list.
    const std::size_t key = Text::FindIgnoreCase(body, "\"detail\"");
    if (key == std::string_view::npos) return std::nullopt;
    const std::size_t colon = body.find(':', key);
    if (colon == std::string_view::npos || colon + 1 >= body.size()) return std::nullopt;
    const std::size_t start = SkipWhiteSpace(body, colon + 1);
    if (start >= body.size()) return std::nullopt;

    if (body[start] == '"') {
        const std::size_t close = body.find('"', start + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string text = Text::Trim(body.substr(start + 1, close - start - 1));
        if (text.empty()) return std::nullopt;
        return text;
    }
    if (body[start] == '[') {
        const std::size_t close = body.find(']', start);
        if (close == std::string_view::npos) return std::nullopt;
        return FirstListMessage(body.substr(start, close - start + 1));
    }
    return std::nullopt;
}

}  // namespace DataViz::Data::Sources
