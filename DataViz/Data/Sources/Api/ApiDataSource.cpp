#include "DataViz/Data/Sources/Api/ApiDataSource.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Data/Sources/Api/ApiErrorBody.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Hooks/ApiQuery.h"
#include "DataViz/Data/Sources/Hooks/IApiHook.h"
#include "DataViz/Data/Sources/Session/SignInRequest.h"
#include "DataViz/Data/Sources/Session/SignInResponse.h"
#include "Engine/Json/JsonMapper.h"
#include "Engine/Net/UrlAuthority.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Worker.h"
#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;
using Engine::Json::JsonMapper;
using Engine::Net::WebRequest;

namespace {

constexpr std::string_view NotSignedIn = "Not signed in.";
constexpr std::string_view SessionExpired = "Session expired.";
constexpr std::string_view ValidationFailed = "Request validation failed.";
constexpr std::string_view JsonType = "application/json";

bool IsSet(const std::optional<std::string>& text) { return text && !Text::IsBlank(*text); }

// C0, DEL and C1.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// C0 or DEL: what a header value cannot hold. Bytes of UTF-8 sequences are left alone.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A text from outside (a server's detail, an exception's) as it may be shown and logged: on one
// line, trimmed, at most MaxDetailLength characters.
std::string Displayable(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Text::NextCodePoint(text, i);
        Text::AppendUtf8(out, IsControl(c) ? U' ' : c);
        ++characters;
    }
    out = Text::Trim(out);
    if (characters <= ApiDataSource::MaxDetailLength) return out;
    std::size_t end = 0;
    for (std::size_t kept = 0; kept < ApiDataSource::MaxDetailLength && end < out.size(); ++kept) {
        Text::NextCodePoint(out, end);
    }
    if (end < out.size()) out = Text::Trim(std::string_view(out).substr(0, end)) + "...";
    return out;
}

std::string WithLeadingSlash(std::string path) { return path.starts_with('/') ? path : "/" + path; }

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
    const std::size_t key = Text::FindIgnoreCase(list, "\"msg\"");
    if (key == std::string_view::npos) return std::string(ValidationFailed);
    const std::size_t colon = list.find(':', key);
    const std::size_t open = list.find('"', colon == std::string_view::npos ? 0 : colon);
    if (open == std::string_view::npos) return std::string(ValidationFailed);
    const std::size_t close = list.find('"', open + 1);
    if (close == std::string_view::npos) return std::string(ValidationFailed);
    return Text::Trim(list.substr(open + 1, close - open - 1));
}

// The body's detail, or the fallback when it gives none or one that holds a secret (a server that
// echoes what it was sent).
std::string DetailOr(std::string_view body, std::string fallback, std::string_view secret) {
    std::optional<std::string> detail = ApiDataSource::TryParseApiDetail(body);
    const bool usable = detail && !Text::IsBlank(*detail) && (secret.empty() || detail->find(secret) == std::string::npos);
    return usable && !ApiAuthSession::TokenAppearsIn(*detail) ? std::move(*detail) : std::move(fallback);
}

// "<what> failed (<status>): <client error>", unless the body names the reason.
std::string FailureMessage(const WebRequest& request, std::string_view body, std::string_view failure,
                           std::string_view secret = {}) {
    return DetailOr(body, std::string(failure) + " (" + std::to_string(request.ResponseCode()) + "): " + request.Error(),
                    secret);
}

// What an exception while reading a reply becomes.
std::string ReadFailure(std::string_view label, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "There was not enough memory to read the " + std::string(label) + " reply.";
    } catch (const std::exception& exception) {
        return "The " + std::string(label) + " reply could not be read: " + Displayable(exception.what());
    } catch (...) {
        return "The " + std::string(label) + " reply could not be read.";
    }
}

std::vector<DataSetPtr> NoSets() { return {}; }

}  // namespace

std::string_view ApiDataSource::DefaultBaseUrl() { return DATAVIZ_DEFAULT_BASE_URL; }

std::vector<DataSetPtr> ApiDataSource::LoadAll(const DataQueryFilters*) { return cached_; }

void ApiDataSource::ClearCache() {
    Engine::Worker::Release(std::exchange(cached_, {}));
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
                                    std::span<const ApiQueryKey> keys, std::optional<std::string_view> defaultPeriod,
                                    bool omitPeriodWhenDates) const {
    std::string chosen = !Text::IsBlank(path) ? std::string(path) : !Text::IsBlank(fallback) ? std::string(fallback) : "/";
    std::string url = ResolvedBaseUrl() + WithLeadingSlash(std::move(chosen));
    if (filters == nullptr) return url;

    DataQueryFilters query = filters->Clone();
    query.SanitizeLocationParents();
    if (omitPeriodWhenDates && (IsSet(query.dateFrom) || IsSet(query.dateTo))) {
        query.period.reset();
    } else if (!IsSet(query.period)) {
        if (defaultPeriod) {
            query.period = std::string(*defaultPeriod);
        } else {
            query.period.reset();
        }
    }
    return url + query.ToQueryString(keys);
}

std::string ApiDataSource::BuildHookUrl(const IApiHook& hook, const DataQueryFilters* filters) const {
    return BuildUrl(hook.Path(), hook.Path(), filters, hook.QueryKeys(), hook.DefaultPeriod(),
                    hook.OmitPeriodWhenDatesSet());
}

int ApiDataSource::EffectiveTimeoutSeconds() const { return std::max(MinimumTimeoutSeconds, timeoutSeconds); }

std::size_t ApiDataSource::EffectiveMaxReplyBytes() const {
    return static_cast<std::size_t>(std::max<std::int32_t>(1, maxReplyMegabytes)) * 1024 * 1024;
}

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
        lastError_ = std::string(NotSignedIn);
        return std::nullopt;
    }
    if (auto problem = TransportProblem(url)) {
        lastError_ = std::move(*problem);
        return std::nullopt;
    }
    WebRequest request = WebRequest::Get(url);
    request.timeout = EffectiveTimeoutSeconds();
    request.maxReplyBytes = EffectiveMaxReplyBytes();
    request.SetRequestHeader("Authorization", *header);
    request.SetRequestHeader("Accept", "application/json");
    return request;
}

bool ApiDataSource::EnsureAuthenticated(const ErrorCallback& onError) {
    if (ApiAuthSession::IsAuthenticated()) return true;
    const std::string reason(ApiAuthSession::HasStoredToken() ? SessionExpired : NotSignedIn);
    HandleUnauthorized(reason);
    Fail(reason, onError);
    return false;
}

void ApiDataSource::HandleUnauthorized(std::string_view reason) {
    ApiAuthSession::Clear(Text::IsBlank(reason) ? SessionExpired : reason);
}

void ApiDataSource::Fail(const std::string& message, const ErrorCallback& onError) {
    lastError_ = message;
    if (onError) onError(message);
}

const IApiHook* ApiDataSource::ResolveHook(const DataQueryFilters* filters) {
    const std::optional<std::string> none;
    const std::optional<std::string>& dataType = filters ? filters->dataType : none;
    if (const IApiHook* hook = ApiHookRegistry::Find(dataType.value_or(""))) return hook;
    return IsSet(dataType) ? nullptr : ApiHookRegistry::Default();
}

ApiDataSource::GetOutcome ApiDataSource::Classify(WebRequest& request, const std::string& url,
                                                  std::string_view failure) {
    GetOutcome outcome;
    outcome.body = request.TakeDownloadText();
    if (request.ResponseCode() == 401) {
        outcome.message = DetailOr(outcome.body, std::string(SessionExpired), {});
        HandleUnauthorized(outcome.message);
        return outcome;
    }
    if (request.GetResult() == WebRequest::Result::Success) {
        outcome.succeeded = true;
        return outcome;
    }
    outcome.message = FailureMessage(request, outcome.body, failure);
    Warn(outcome.message, url);
    return outcome;
}

void ApiDataSource::Warn(const std::string& message, const std::string& url) {
    Engine::Log::Warning("ApiDataSource '" + DisplayName() + "': " + message + "\n" + url, this);
}

Engine::Routine ApiDataSource::SignInAsync(std::string username, std::string password, std::function<void()> onSuccess,
                                           ErrorCallback onError) {
    lastError_.reset();
    if (Text::IsBlank(username) || Text::IsBlank(password)) {
        Fail("Username and password are required.", onError);
        co_return;
    }
    const std::string url = BuildAuthUrl();
    if (auto problem = TransportProblem(url)) {
        Fail(*problem, onError);
        co_return;
    }
    // The password lives in this body, which the request releases with itself, and in this frame
    // until the reply is read: a server's error text that repeats it is not shown.
    WebRequest request =
        WebRequest::Post(url, JsonMapper::Write(SignInRequest{Text::Trim(username), password}), std::string(JsonType));
    request.timeout = EffectiveTimeoutSeconds();
    request.maxReplyBytes = EffectiveMaxReplyBytes();
    request.SetRequestHeader("Accept", std::string(JsonType));

    const Engine::Ref<ApiDataSource> self(this);
    co_await request.SendWebRequest();
    if (!self) co_return;

    const std::string body = request.TakeDownloadText();
    if (request.GetResult() != WebRequest::Result::Success) {
        const std::string message = FailureMessage(request, body, "Sign-in failed", password);
        password.clear();
        Fail(message, onError);
        co_return;
    }
    password.clear();
    const auto reply = JsonMapper::Read<SignInResponse>(body);
    if (!reply.ok) {
        Fail(reply.error, onError);
        co_return;
    }
    if (!reply.hasRecord || !IsSet(reply.value.access_token)) {
        Fail("Sign-in response did not include an access token.", onError);
        co_return;
    }
    // It would go into every request's Authorization header, where no request could carry it.
    if (HasControlCharacter(Text::Trim(*reply.value.access_token))) {
        Fail("Sign-in response included an access token with control characters.", onError);
        co_return;
    }
    if (HasControlCharacter(Text::Trim(reply.value.token_type.value_or("")))) {
        Fail("Sign-in response included a token type with control characters.", onError);
        co_return;
    }
    ApiAuthSession::SetSession(*reply.value.access_token, reply.value.token_type.value_or(""), reply.value.expires_in);
    if (!self) co_return;
    if (ApiAuthSession::IsAuthenticated()) {
        if (onSuccess) onSuccess();
        co_return;
    }
    // SessionEnded handlers may clear this source's cache and LastError, so the error is set after.
    const std::string message = "Access token expired immediately.";
    ApiAuthSession::Clear(message);
    if (!self) co_return;
    Fail(message, onError);
}

Engine::Routine ApiDataSource::LoadAllAsync(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                                            ErrorCallback onError) {
    return LoadSets(std::move(filters), std::move(onComplete), std::move(onError), true);
}

Engine::Routine ApiDataSource::FetchAsync(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                                          ErrorCallback onError) {
    return LoadSets(std::move(filters), std::move(onComplete), std::move(onError), false);
}

Engine::Routine ApiDataSource::LoadSets(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                                        ErrorCallback onError, bool updateCache) {
    lastError_.reset();
    const auto complete = [&onComplete](const std::vector<DataSetPtr>& sets) {
        if (onComplete) onComplete(sets);
    };
    if (!EnsureAuthenticated(onError)) {
        complete(NoSets());
        co_return;
    }
    const DataQueryFilters* given = filters ? &*filters : nullptr;
    const IApiHook* hook = ResolveHook(given);
    if (hook == nullptr) {
        Fail("No API hook is registered for this data type.", onError);
        complete(NoSets());
        co_return;
    }

    const std::string noSeries = std::string(hook->Label()) + " returned no graphable series.";
    const std::string url = BuildHookUrl(*hook, given);
    std::optional<std::string> json;
    std::string error;
    const Engine::Ref<ApiDataSource> self(this);
    co_await FetchJson(url, [&](std::string body) { json = std::move(body); },
                       [&](const std::string& message) { error = message; });
    if (!self) co_return;

    std::vector<DataSetPtr> result;
    if (json) {
        // Settled here: the mapper reads the current culture on the worker.
        Engine::Culture::Current();
        try {
            // The hook sees the filters as the caller gave them, not the URL's sanitised copy.
            auto mapping = Engine::Worker::Run([hook, filters, text = std::move(*json)] {
                return hook->Map(text, SourceLabel, filters ? &*filters : nullptr);
            });
            co_await mapping;
            if (!self) co_return;
            result = mapping.Take();
            if (result.empty()) error = noSeries;
        } catch (...) {
            error = ReadFailure(hook->Label(), std::current_exception());
            Warn(error, url);
        }
    }

    if (!result.empty()) {
        // Freeing the earlier load's sets could take longer than a frame.
        if (updateCache) Engine::Worker::Release(std::exchange(cached_, result));
        complete(result);
        co_return;
    }
    Fail(error.empty() ? noSeries : error, onError);
    complete(NoSets());
}

Engine::Routine ApiDataSource::FetchJson(std::string url, JsonCallback onJson, ErrorCallback onError) {
    if (!EnsureAuthenticated(onError)) co_return;
    GetOutcome outcome;
    co_await Get(std::move(url), "API request failed", outcome);
    if (outcome.abandoned) co_return;
    if (!outcome.succeeded) {
        if (onError) onError(outcome.message);
    } else if (Text::IsBlank(outcome.body)) {
        if (onError) onError("API returned an empty body.");
    } else if (onJson) {
        onJson(std::move(outcome.body));
    }
}

Engine::Routine ApiDataSource::Get(std::string url, std::string_view failure, GetOutcome& outcome) {
    std::optional<WebRequest> request = CreateGet(url);
    if (!request) {
        outcome.message = lastError_.value_or(std::string(NotSignedIn));
        co_return;
    }
    const Engine::Ref<ApiDataSource> self(this);
    co_await request->SendWebRequest();
    if (!self) {
        outcome.abandoned = true;
        co_return;
    }
    outcome = Classify(*request, url, failure);
}

Engine::Routine ApiDataSource::LoadFilterOptionsAsync(std::optional<DataQueryFilters> filters,
                                                      FilterOptionsCallback onComplete, ErrorCallback onError) {
    const auto complete = [&onComplete](const FilterOptions& options) {
        if (onComplete) onComplete(options);
    };
    const auto fail = [&](const std::string& message) {
        if (onError) onError(message);
        complete(FilterOptions::Empty());
    };
    if (!EnsureAuthenticated(onError)) {
        complete(FilterOptions::Empty());
        co_return;
    }
    const DataQueryFilters* given = filters ? &*filters : nullptr;
    const IApiHook* hook = ResolveHook(given);
    const std::optional<std::string_view> hookPath = hook ? hook->FiltersPath() : std::nullopt;
    const std::string path = hookPath && !Text::IsBlank(*hookPath) ? std::string(*hookPath) : filtersPath;
    std::span<const ApiQueryKey> keys = ApiQuery::Filters();
    if (hook != nullptr && !hook->FilterQueryKeys().empty()) keys = hook->FilterQueryKeys();
    // No filter key table holds the period, so none is sent.
    const std::string url = BuildUrl(path, DefaultFiltersPath, given, keys, std::nullopt, false);

    GetOutcome outcome;
    co_await Get(url, "Filter request failed", outcome);
    if (outcome.abandoned) co_return;
    if (!outcome.succeeded) {
        fail(outcome.message);
        co_return;
    }
    const Engine::Ref<ApiDataSource> self(this);
    Engine::Json::ReadResult<FilterOptions> read;
    try {
        auto reading =
            Engine::Worker::Run([text = std::move(outcome.body)] { return JsonMapper::Read<FilterOptions>(text); });
        co_await reading;
        if (!self) co_return;
        read = reading.Take();
    } catch (...) {
        const std::string message = ReadFailure("filter options", std::current_exception());
        Warn(message, url);
        fail(message);
        co_return;
    }
    if (!read.ok) {
        fail(read.error);
        co_return;
    }
    complete(read.hasRecord ? read.value : FilterOptions::Empty());
}

std::optional<std::string> ApiDataSource::TryParseApiDetail(std::string_view body) {
    if (Text::IsBlank(body)) return std::nullopt;
    const auto read = Engine::Json::JsonMapper::Read<ApiErrorBody>(body);
    if (read.ok && read.hasRecord && read.value.detail && !Text::IsBlank(*read.value.detail)) {
        // Control characters only: nothing to show.
        std::string text = Displayable(*read.value.detail);
        if (text.empty()) return std::nullopt;
        return text;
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
        std::string text = Displayable(body.substr(start + 1, close - start - 1));
        if (text.empty()) return std::nullopt;
        return text;
    }
    if (body[start] == '[') {
        const std::size_t close = body.find(']', start);
        if (close == std::string_view::npos) return std::nullopt;
        return Displayable(FirstListMessage(body.substr(start, close - start + 1)));
    }
    return std::nullopt;
}

}  // namespace DataViz::Data::Sources
