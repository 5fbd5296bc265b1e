#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Hooks/ApiQuery.h"
#include "DataViz/Data/Sources/Hooks/IApiHook.h"

using DataViz::Data::DataQueryFilters;
using DataViz::Data::Sources::ApiDataSource;
using DataViz::Data::Sources::ApiHookRegistry;
using DataViz::Data::Sources::ApiQuery;

namespace {

ApiDataSource SourceAt(std::string baseUrl) {
    ApiDataSource source;
    source.baseUrl = std::move(baseUrl);
    return source;
}

}  // namespace

TEST(ApiDataSourceUrl, BaseAndAuthUrls) {
    struct Case {
        const char* baseUrl;
        const char* authPath;
        const char* authUrl;
    } cases[] = {
        {"https://api.example.org", "/api/v1/auth/signin", "https://api.example.org/api/v1/auth/signin"},
        {"https://api.example.org//", "  auth/login  ", "https://api.example.org/auth/login"},
        {"https://api.example.org:8443/", "", "https://api.example.org:8443/api/v1/auth/signin"},
        {"https://api.example.org", "   ", "https://api.example.org/api/v1/auth/signin"},
    };
    for (const auto& c : cases) {
        ApiDataSource source = SourceAt(c.baseUrl);
        source.authPath = c.authPath;
        EXPECT_EQ(source.BuildAuthUrl(), c.authUrl) << c.baseUrl << " " << c.authPath;
    }
    EXPECT_EQ(SourceAt("  ").ResolvedBaseUrl(), ApiDataSource::DefaultBaseUrl());
    EXPECT_EQ(ApiDataSource().baseUrl, ApiDataSource::DefaultBaseUrl());
    EXPECT_EQ(ApiDataSource().GetName(), "ApiDataSource");
}

TEST(ApiDataSourceUrl, PathsPeriodsAndFilters) {
    const ApiDataSource source = SourceAt("https://h.test/");
    const auto& food = ApiQuery::FoodSecurity();
    const auto& rollup = ApiQuery::EventRollup();
    DataQueryFilters none;
    DataQueryFilters canada;
    canada.country = "CA";
    canada.city = "North York";  // no province: the city is not sent
    DataQueryFilters weekly = canada;
    weekly.period = "week";
    DataQueryFilters dated = canada;
    dated.dateFrom = "2025-01-01";
    dated.period = "day";
    DataQueryFilters blankPeriod = canada;
    blankPeriod.period = "  ";

    struct Case {
        const char* path;
        const char* fallback;
        const DataQueryFilters* filters;
        std::span<const DataViz::Data::ApiQueryKey> keys;
        std::optional<std::string_view> defaultPeriod;
        bool omit;
        const char* url;
    } cases[] = {
        {"api/v1/x", "", nullptr, food, "month", false, "https://h.test/api/v1/x"},
        {"", "", nullptr, food, "month", false, "https://h.test/"},
        {"  ", "/fallback", nullptr, food, "month", false, "https://h.test/fallback"},
        {" /kept ", "", nullptr, food, "month", false, "https://h.test/ /kept "},  // not trimmed
        {"/s", "", &none, food, "month", false, "https://h.test/s?period=month"},
        {"/s", "", &canada, food, "month", false, "https://h.test/s?country=CA&period=month"},
        {"/s", "", &blankPeriod, food, "month", false, "https://h.test/s?country=CA&period=month"},
        {"/s", "", &weekly, food, "month", false, "https://h.test/s?country=CA&period=week"},
        {"/s", "", &canada, rollup, std::nullopt, false, "https://h.test/s?country=CA"},
        {"/s", "", &dated, food, "month", true, "https://h.test/s?country=CA&date_from=2025-01-01"},
        {"/s", "", &dated, food, "month", false, "https://h.test/s?country=CA&date_from=2025-01-01&period=day"},
        {"/s", "", &canada, food, "month", true, "https://h.test/s?country=CA&period=month"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(source.BuildUrl(c.path, c.fallback, c.filters, c.keys, c.defaultPeriod, c.omit), c.url) << c.url;
    }
    // The caller's record is left as it was.
    EXPECT_EQ(canada.city, "North York");
    EXPECT_EQ(canada.period, std::nullopt);
    EXPECT_EQ(dated.period, "day");
}

TEST(ApiDataSourceUrl, HookUrlsTakeEachHooksPathKeysAndPeriodRule) {
    const ApiDataSource source = SourceAt("https://h.test");
    DataQueryFilters blank;
    blank.country = "CA";
    blank.dateFrom = "2025-01-01";
    DataQueryFilters weekly = blank;
    weekly.period = "week";
    struct Case {
        const char* hook;
        const char* blankPeriod;
        const char* weekly;
    } cases[] = {
        {"food-security", "https://h.test/api/v1/food-security/summary?country=CA&date_from=2025-01-01&period=month",
         "https://h.test/api/v1/food-security/summary?country=CA&date_from=2025-01-01&period=week"},
        {"citizen-reporter",
         "https://h.test/api/v1/citizen-reporter/summary?country=CA&date_from=2025-01-01&period=month",
         "https://h.test/api/v1/citizen-reporter/summary?country=CA&date_from=2025-01-01&period=week"},
        {"climate", "https://h.test/api/v1/climate/events?country=CA&date_from=2025-01-01",
         "https://h.test/api/v1/climate/events?country=CA&date_from=2025-01-01&period=week"},
        {"deforestation", "https://h.test/api/v1/deforestation/events?country=CA&date_from=2025-01-01",
         "https://h.test/api/v1/deforestation/events?country=CA&date_from=2025-01-01&period=week"},
    };
    for (const auto& c : cases) {
        const auto* hook = ApiHookRegistry::Find(c.hook);
        ASSERT_NE(hook, nullptr) << c.hook;
        EXPECT_EQ(source.BuildHookUrl(*hook, &blank), c.blankPeriod);
        EXPECT_EQ(source.BuildHookUrl(*hook, &weekly), c.weekly);
        EXPECT_EQ(source.BuildHookUrl(*hook, nullptr), "https://h.test" + std::string(hook->Path()));
    }
}

TEST(ApiDataSourceUrl, TimeoutHasAFloor) {
    ApiDataSource source;
    for (const auto& [authored, effective] : {std::pair{0, 5}, {3, 5}, {-7, 5}, {5, 5}, {30, 30}}) {
        source.timeoutSeconds = authored;
        EXPECT_EQ(source.EffectiveTimeoutSeconds(), effective) << authored;
    }
    EXPECT_EQ(ApiDataSource().EffectiveTimeoutSeconds(), 20);
}

TEST(ApiDataSourceUrl, PlainHttpOnlyToThisComputer) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.example.org/x", true},
        {"HTTPS://api.example.org", true},
        {"http://127.0.0.1:8765/x", true},
        {"http://127.45.6.7/", true},
        {"http://localhost:8080/api", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:9000/", true},
        {"http://[0:0:0:0:0:0:0:1]/", true},
        {"http://user@127.0.0.1/", true},
        {"http://api.example.org/x", false},
        {"http://127.0.0.1.evil.com/", false},
        {"http://localhost.evil.com/", false},
        {"http://evil.com#@127.0.0.1/", false},
        {"http://evil.com?@localhost/", false},
        {"http://127.0.0.1@evil.com/", false},
        {"http://128.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://[::ffff:8.8.8.8]/", false},
        {"http://10.0.0.5/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1:8765/x", false},
        {"", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        const auto problem = ApiDataSource::TransportProblem(c.url);
        EXPECT_EQ(!problem.has_value(), c.allowed) << c.url << ": " << problem.value_or("");
    }
}

TEST(ApiDataSourceUrl, DetailOfErrorBodies) {
    struct Case {
        const char* body;
        std::optional<std::string> detail;
    } cases[] = {
        {"", std::nullopt},
        {"   \n", std::nullopt},
        {R"({"detail": "  Invalid credentials  "})", "Invalid credentials"},
        {R"({"detail": ""})", std::nullopt},
        {R"({"detail": "   "})", std::nullopt},
        {R"({"detail": null})", std::nullopt},
        {R"({"detail": 42})", std::nullopt},
        {R"({"error": "x"})", std::nullopt},
        {"<html>Internal Server Error</html>", std::nullopt},
        {R"({"detail": [{"msg": " field required ", "loc": ["body", "username"]}]})", "field required"},
        {R"({"detail": [{"loc": ["body", "username"], "msg": "field required"}]})", "Request validation failed."},
        {R"({"detail": [{"type": "missing"}]})", "Request validation failed."},
        {R"({"detail": [{"msg": "unterminated]})", "Request validation failed."},
        {R"({"detail": [{"msg": "unterminated)", std::nullopt},  // no "]"
        {R"({"detail": [)", std::nullopt},
        // Not valid JSON, so read by hand: the word is found ignoring case, escapes are not known.
        {R"(x "DETAIL" : "Broken \"quoted\" text", )", "Broken \\"},
        {R"("detail":)", std::nullopt},
        {R"("detail" "no colon")", std::nullopt},
        {R"("detail":   )", std::nullopt},
        {R"("detail": "open)", std::nullopt},
        {R"({"detail": {"msg": "nested"}})", std::nullopt},
        // Control characters (C0, DEL, C1) become blanks, so a detail cannot forge log lines.
        {R"({"detail": "Token\r\nWARNING: forged\u0000\u001b[31m\u007f\u0085end"})",
         "Token  WARNING: forged  [31m  end"},
        {"{\"detail\": [{\"msg\": \"bad\r\ninput\t\"}]}", "bad  input"},
        {"x \"detail\": \" raw\nline \"", "raw line"},
        {R"({"detail": "\u0001\u0002"})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApiDataSource::TryParseApiDetail(c.body), c.detail) << c.body;
    }
}

TEST(ApiDataSourceUrl, LongDetailsAreCutAtTheLimitOnACharacterBoundary) {
    const std::string exact(ApiDataSource::MaxDetailLength, 'a');
    EXPECT_EQ(ApiDataSource::TryParseApiDetail(R"({"detail": ")" + exact + R"("})"), exact);
    // Two-byte characters: the cut falls between characters, never inside one.
    std::string longer;
    for (std::size_t i = 0; i < ApiDataSource::MaxDetailLength + 1; ++i) longer += "\u00e9";
    std::string expected;
    for (std::size_t i = 0; i < ApiDataSource::MaxDetailLength; ++i) expected += "\u00e9";
    EXPECT_EQ(ApiDataSource::TryParseApiDetail(R"({"detail": ")" + longer + R"("})"), expected + "...");
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(ApiDataSource::TryParseApiDetail(R"({"detail": ")" + huge + R"("})")->size(),
              ApiDataSource::MaxDetailLength + 3);
}
