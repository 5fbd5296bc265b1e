#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/ApiQueryKey.h"
#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/Sources/DataSourceBase.h"
#include "Engine/Net/WebRequest.h"

namespace DataViz::Data::Sources {

// The data source that speaks to the web API: signs in, loads a domain through its hook, runs
// single queries and fetches filter options. Every request but the sign-in carries the bearer
// token of ApiAuthSession. Credentials and tokens travel only over https, or over plain http to
// this computer (localhost, 127.0.0.0/8, ::1).
class ApiDataSource : public DataSourceBase {
public:
    static constexpr std::string_view SourceLabel = "Quorvex API";
    static constexpr std::string_view DefaultFiltersPath = "/api/v1/filters";
    static constexpr std::string_view DefaultAuthPath = "/api/v1/auth/signin";
    static constexpr std::int32_t DefaultTimeoutSeconds = 20;
    static constexpr std::int32_t MinimumTimeoutSeconds = 5;

    // The base URL this build uses when a source names none.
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

    bool IsAsync() const override { return true; }
    // The data sets of the last successful full load; the filters are ignored.
    std::vector<DataSetPtr> LoadAll(const DataQueryFilters* filters) override;
    // Empties the cache and clears LastError.
    void ClearCache();
    // The last error text of a sign-in, load or query.
    const std::optional<std::string>& LastError() const { return lastError_; }

    // The request layer.

    // baseUrl without trailing "/", or DefaultBaseUrl when blank.
    std::string ResolvedBaseUrl() const;
    std::string BuildAuthUrl() const;
    // Base URL + path (else fallback, else "/", with a leading "/") + the query of a sanitised copy
    // of the filters for `keys`; a blank period becomes defaultPeriod, and with omitPeriodWhenDates
    // a date drops the period. The caller's filters are never changed.
    std::string BuildUrl(std::string_view path, std::string_view fallback, const DataQueryFilters* filters,
                         std::span<const ApiQueryKey> keys, const std::optional<std::string>& defaultPeriod,
                         bool omitPeriodWhenDates) const;
    // Max(MinimumTimeoutSeconds, timeoutSeconds).
    int EffectiveTimeoutSeconds() const;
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

    // The error text of an error body: its "detail" text, or the first "msg" of a "detail" list.
    static std::optional<std::string> TryParseApiDetail(std::string_view body);

private:
    void SetLastError(std::string message) { lastError_ = std::move(message); }
    // Sets LastError and tells onError, when given.
    void Fail(const std::string& message, const ErrorCallback& onError);

    std::vector<DataSetPtr> cached_;
    std::optional<std::string> lastError_;
};

}  // namespace DataViz::Data::Sources
