#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/ApiQueryKey.h"
#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/Sources/Api/DataSourceBase.h"
#include "DataViz/Data/Sources/Hooks/FilterOptions.h"
#include "Engine/Net/WebRequest.h"
#include "Engine/Routines/Routine.h"

namespace DataViz::Data::Sources {

class IApiHook;

// The data source that speaks to the web API (an asset): signs in, loads a domain through its
// hook, runs single queries and fetches filter options. Every request but the sign-in carries the
// bearer token of ApiAuthSession. Credentials and tokens travel only over https, or over plain
// http to this computer (localhost, 127.0.0.0/8, ::1).
//
// The routines report through their callbacks and never throw; any callback may be empty. A
// routine that is stopped, or whose source is destroyed while it waits, calls nothing more.
// Several may run at once; they share LastError. There are no retries. Replies are read and mapped
// on the engine's worker, so no frame waits for a large one; the callbacks run on the frame thread.
// A server's error text is shown and logged only cleaned (no control characters, a capped length)
// and never when it holds the token or the password.
class ApiDataSource : public DataSourceBase {
public:
    // The body is handed over, not copied: it may be large.
    using JsonCallback = std::function<void(std::string)>;
    using FilterOptionsCallback = std::function<void(const FilterOptions&)>;

    static constexpr std::string_view SourceLabel = "Quorvex API";
    static constexpr std::string_view DefaultFiltersPath = "/api/v1/filters";
    static constexpr std::string_view DefaultAuthPath = "/api/v1/auth/signin";
    static constexpr std::int32_t DefaultTimeoutSeconds = 20;
    static constexpr std::int32_t MinimumTimeoutSeconds = 5;
    static constexpr std::int32_t DefaultMaxReplyMegabytes = 64;
    // A server's error text is cut to this many characters.
    static constexpr std::size_t MaxDetailLength = 200;

    // The base URL this build uses when a source names none (the build setting
    // DATAVIZ_DEFAULT_BASE_URL).
    static std::string_view DefaultBaseUrl();

    ApiDataSource() : DataSourceBase("ApiDataSource") {}
    using DataSourceBase::DataSourceBase;

    // Authored settings.
    // Scheme and host (and optional port) of the API; blank means DefaultBaseUrl.
    std::string baseUrl{DefaultBaseUrl()};
    // Filter-options path of hooks without their own.
    std::string filtersPath{DefaultFiltersPath};
    std::string authPath{DefaultAuthPath};
    // Values below MinimumTimeoutSeconds count as that.
    std::int32_t timeoutSeconds = DefaultTimeoutSeconds;
    // The largest reply kept in memory, in MiB; a larger one fails the request. Values below 1 count
    // as 1.
    std::int32_t maxReplyMegabytes = DefaultMaxReplyMegabytes;

    // The operations.

    bool IsAsync() const override { return true; }
    // The data sets of the last successful full load (the objects handed to its caller); the
    // filters are ignored.
    std::vector<DataSetPtr> LoadAll(const DataQueryFilters* filters) override;
    // Empties the cache and clears LastError; called when a session ends.
    void ClearCache();
    // The last error text of a sign-in, load or query.
    const std::optional<std::string>& LastError() const { return lastError_; }

    // Posts the trimmed user name and the password to BuildAuthUrl and starts the session from the
    // reply; onSuccess once the session is valid, else onError with the reason.
    Engine::Routine SignInAsync(std::string username, std::string password, std::function<void()> onSuccess,
                                ErrorCallback onError);
    // Loads the domain the filters name (their dataType; the default hook when blank) and caches the
    // sets on success. onComplete runs exactly once, at the end (with no sets after a failure,
    // which also calls onError first).
    Engine::Routine LoadAllAsync(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                                 ErrorCallback onError) override;
    // LoadAllAsync without touching the cache.
    Engine::Routine FetchAsync(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                               ErrorCallback onError);
    // The filter choices for the filters' domain. Ends with exactly one onComplete (empty options,
    // FilterOptions::Empty, after a failure, which also calls onError first).
    Engine::Routine LoadFilterOptionsAsync(std::optional<DataQueryFilters> filters, FilterOptionsCallback onComplete,
                                           ErrorCallback onError);
    // The hook the filters' dataType names; the default hook when the filters or their dataType are
    // absent or blank; none for a dataType that names no hook.
    static const IApiHook* ResolveHook(const DataQueryFilters* filters);

    // The request layer.

    // baseUrl without trailing "/", or DefaultBaseUrl when blank.
    std::string ResolvedBaseUrl() const;
    std::string BuildAuthUrl() const;
    // Base URL + path (else fallback, else "/", with a leading "/") + the query of a sanitised copy
    // of the filters for `keys`; a blank period becomes defaultPeriod, and with omitPeriodWhenDates
    // a date drops the period. The caller's filters are never changed.
    std::string BuildUrl(std::string_view path, std::string_view fallback, const DataQueryFilters* filters,
                         std::span<const ApiQueryKey> keys, std::optional<std::string_view> defaultPeriod,
                         bool omitPeriodWhenDates) const;
    // BuildUrl with the hook's path, query keys and period rules.
    std::string BuildHookUrl(const IApiHook& hook, const DataQueryFilters* filters) const;
    // Max(MinimumTimeoutSeconds, timeoutSeconds).
    int EffectiveTimeoutSeconds() const;
    std::size_t EffectiveMaxReplyBytes() const;
    // Why a request to the URL must not be made (not https, and not plain http to this computer),
    // or none.
    static std::optional<std::string> TransportProblem(std::string_view url);
    // A GET with the bearer header, reply buffered; none (and LastError set) without a valid
    // session or when TransportProblem refuses the URL.
    std::optional<Engine::Net::WebRequest> CreateGet(const std::string& url);
    // True with a valid session; otherwise ends the session, sets LastError, tells onError.
    bool EnsureAuthenticated(const ErrorCallback& onError);
    // Ends the session with the reason ("Session expired." when blank).
    void HandleUnauthorized(std::string_view reason);
    // GETs the URL with the bearer token: onJson with a non-blank body of a successful reply,
    // else onError with the reason (a 401 also ends the session; other failures are logged).
    Engine::Routine FetchJson(std::string url, JsonCallback onJson, ErrorCallback onError);

    // The error text of an error body: its "detail" text, or the first "msg" of a "detail" list;
    // control characters become blanks and the text is cut to MaxDetailLength characters.
    static std::optional<std::string> TryParseApiDetail(std::string_view body);

private:
    // How a GET ended: the body when it succeeded, else the reason to report.
    struct GetOutcome {
        bool succeeded = false;
        // The source was destroyed while the request was under way: report nothing.
        bool abandoned = false;
        std::string body;
        std::string message;
    };

    Engine::Routine LoadSets(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                             ErrorCallback onError, bool updateCache);
    // CreateGet, send, wait, Classify; the outcome lives in the awaiting routine.
    Engine::Routine Get(std::string url, std::string_view failure, GetOutcome& outcome);
    // Reads a completed GET, taking its body: a 401 ends the session; another failure is logged with
    // the URL.
    GetOutcome Classify(Engine::Net::WebRequest& request, const std::string& url, std::string_view failure);
    // Logs a failure the way a failed request is logged.
    void Warn(const std::string& message, const std::string& url);
    // Sets LastError and tells onError, when given.
    void Fail(const std::string& message, const ErrorCallback& onError);

    std::vector<DataSetPtr> cached_;
    std::optional<std::string> lastError_;
};

}  // namespace DataViz::Data::Sources
