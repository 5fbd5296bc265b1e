#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Tools/DemoApi/DemoApiServer.h"

namespace {

using nlohmann::json;
using Tools::DemoApi::DemoApiOptions;
using Tools::DemoApi::DemoApiServer;

constexpr const char* Password = "correct horse: battery";
constexpr int TokenSeconds = 60;

const char* const FoodPath = "/api/v1/food-security/summary";
const char* const ClimatePath = "/api/v1/climate/events";
const char* const DeforestationPath = "/api/v1/deforestation/events";
const char* const CitizenPath = "/api/v1/citizen-reporter/summary";
const char* const FiltersPath = "/api/v1/filters";
const char* const CitizenFiltersPath = "/api/v1/citizen-reporter/filters";

int SumOf(const json& rows, const char* key) {
    int sum = 0;
    for (const json& row : rows) sum += row.at(key).get<int>();
    return sum;
}

// "9" stands for any decimal digit, every other character for itself.
bool HasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

bool IsStringList(const json& list) {
    if (!list.is_array()) return false;
    for (const json& item : list) {
        if (!item.is_string()) return false;
    }
    return true;
}

// A client connection on the raw socket, for what httplib::Client does not send: chunked bodies,
// unknown methods, connections that idle.
class RawClient {
public:
    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    // False once the server no longer takes what is sent.
    bool Send(const std::string& data) {
        return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    }
    // A chunked body in chunks of `chunk` bytes, up to `total` or until the server stops taking it.
    void SendChunked(std::size_t total, std::size_t chunk) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk);
        const std::string piece = size + std::string(chunk, 'a') + "\r\n";
        for (std::size_t sent = 0; sent < total; sent += chunk) {
            if (!Send(piece)) return;
        }
        Send("0\r\n\r\n");
    }
    // Everything the server sends until it closes, or until it has been quiet for the limit.
    std::string Receive(std::chrono::milliseconds quiet = std::chrono::milliseconds(3000)) {
        std::string text;
        char buffer[4096];
        while (true) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(quiet.count())) <= 0) break;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closedByServer_ = true;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    bool ClosedByServer() const { return closedByServer_; }

private:
    int fd_;
    bool connected_ = false;
    bool closedByServer_ = false;
};

std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

std::string BodyOf(const std::string& reply) {
    const std::size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? "" : reply.substr(end + 4);
}

class DemoApiServerTest : public ::testing::Test {
protected:
    DemoApiOptions Options(int tokenSeconds = TokenSeconds) {
        DemoApiOptions options;
        options.port = 0;
        options.user = "demo";
        options.password = Password;
        options.tokenSeconds = tokenSeconds;
        options.clock = [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(nowSeconds.load())); };
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        };
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(server.Start()) << server.Error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_read_timeout(10);
    }

    httplib::Result PostSignIn(const std::string& body) {
        return client->Post("/api/v1/auth/signin", body, "application/json");
    }

    std::string SignIn() {
        auto result = PostSignIn(json{{"username", "demo"}, {"password", Password}}.dump());
        if (!result || result->status != 200) {
            ADD_FAILURE() << "sign-in failed";
            return "";
        }
        return json::parse(result->body).at("access_token").get<std::string>();
    }

    httplib::Result Get(const std::string& path, const httplib::Params& params, const std::string& authorization) {
        httplib::Headers headers;
        if (!authorization.empty()) headers.emplace("Authorization", authorization);
        return client->Get(path.c_str(), params, headers);
    }

    // A signed-in GET that must succeed; its JSON body.
    json Fetch(const std::string& path, const httplib::Params& params = {}) {
        if (token.empty()) token = SignIn();
        auto result = Get(path, params, "Bearer " + token);
        if (!result) {
            ADD_FAILURE() << path << ": no reply";
            return json();
        }
        EXPECT_EQ(result->status, 200) << path << ": " << result->body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        return json::parse(result->body);
    }

    std::atomic<long long> nowSeconds{1'750'000'000};
    std::mutex logMutex;
    std::vector<std::string> logLines;
    DemoApiServer server{Options()};
    std::unique_ptr<httplib::Client> client;
    std::string token;
};

TEST_F(DemoApiServerTest, SignInIssuesDistinctBearerTokensAndLogsNoSecret) {
    auto first = PostSignIn(json{{"username", "demo"}, {"password", Password}}.dump());
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    json reply = json::parse(first->body);
    std::string issued = reply.at("access_token").get<std::string>();
    EXPECT_EQ(issued.size(), 64u);
    EXPECT_EQ(issued.find_first_not_of("0123456789abcdef"), std::string::npos) << issued;
    EXPECT_EQ(reply.at("token_type"), "bearer");
    EXPECT_EQ(reply.at("expires_in"), TokenSeconds);
    EXPECT_NE(SignIn(), issued);
    auto data = Get(FoodPath, {}, "Bearer " + issued);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->status, 200);

    std::lock_guard lock(logMutex);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.front(), "POST /api/v1/auth/signin 200");
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find(Password), std::string::npos) << line;
        EXPECT_EQ(line.find(issued), std::string::npos) << line;
    }
}

TEST_F(DemoApiServerTest, SignInRejectsWrongCredentialsAndMalformedBodies) {
    struct Case {
        std::string body;
        int status;
        std::string failingField;  // for 422: the field named by the first item's "loc", "" for the body
    };
    const std::vector<Case> cases = {
        {json{{"username", "demo"}, {"password", "wrong"}}.dump(), 401, ""},
        {json{{"username", "Demo"}, {"password", Password}}.dump(), 401, ""},
        {json{{"username", "demo "}, {"password", Password}}.dump(), 401, ""},
        {json{{"username", "demo"}, {"password", std::string(Password) + "x"}}.dump(), 401, ""},
        {"", 422, ""},
        {"username=demo&password=demo", 422, ""},
        {"[\"demo\"]", 422, ""},
        {json{{"username", "demo"}}.dump(), 422, "password"},
        {json{{"username", 7}, {"password", Password}}.dump(), 422, "username"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto result = PostSignIn(c.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        json reply = json::parse(result->body);
        EXPECT_EQ(result->body.find(Password), std::string::npos) << "the password is echoed";
        if (c.status == 401) {
            EXPECT_FALSE(reply.at("detail").get<std::string>().empty());
            EXPECT_EQ(result->get_header_value("WWW-Authenticate"), "Bearer");
            continue;
        }
        const json& item = reply.at("detail").at(0);
        EXPECT_FALSE(item.at("msg").get<std::string>().empty());
        EXPECT_EQ(item.at("loc").at(0), "body");
        if (!c.failingField.empty()) {
            EXPECT_EQ(item.at("loc").at(1), c.failingField);
        }
    }
}

TEST_F(DemoApiServerTest, EveryDataPathNeedsAKnownBearerToken) {
    std::string valid = SignIn();
    for (const char* path : {FoodPath, ClimatePath, DeforestationPath, CitizenPath, FiltersPath, CitizenFiltersPath}) {
        for (const std::string& authorization : {std::string(), "Bearer " + std::string(64, 'a'), "Basic " + valid,
                                                 std::string("Bearer ")}) {
            SCOPED_TRACE(std::string(path) + " with '" + authorization + "'");
            auto result = Get(path, {}, authorization);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, 401);
            EXPECT_FALSE(json::parse(result->body).at("detail").get<std::string>().empty());
        }
        auto result = Get(path, {}, "bearer " + valid);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << path;
    }
}

TEST_F(DemoApiServerTest, TokensExpireAfterTheirLifetimeOnTheServersClock) {
    std::string issued = SignIn();
    nowSeconds += TokenSeconds - 1;
    auto stillValid = Get(CitizenPath, {}, "Bearer " + issued);
    ASSERT_TRUE(stillValid);
    EXPECT_EQ(stillValid->status, 200);

    nowSeconds += 1;
    auto expired = Get(CitizenPath, {}, "Bearer " + issued);
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401);
    EXPECT_EQ(json::parse(expired->body).at("detail"), "Access token expired.");

    auto renewed = Get(CitizenPath, {}, "Bearer " + SignIn());
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->status, 200);
}

TEST_F(DemoApiServerTest, ZeroLifetimeTokensAreExpiredAtOnce) {
    DemoApiServer shortLived(Options(0));
    ASSERT_TRUE(shortLived.Start()) << shortLived.Error();
    httplib::Client other("127.0.0.1", shortLived.Port());
    auto signIn = other.Post("/api/v1/auth/signin", json{{"username", "demo"}, {"password", Password}}.dump(),
                             "application/json");
    ASSERT_TRUE(signIn);
    ASSERT_EQ(signIn->status, 200);
    json reply = json::parse(signIn->body);
    EXPECT_EQ(reply.at("expires_in"), 0);
    httplib::Headers headers{{"Authorization", "Bearer " + reply.at("access_token").get<std::string>()}};
    auto data = other.Get(FoodPath, headers);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->status, 401);
}

TEST_F(DemoApiServerTest, FoodSecuritySummaryIsWellFormedAndAddsUp) {
    json summary = Fetch(FoodPath);
    const json& pipeline = summary.at("request_status");
    int total = 0;
    for (const char* field : {"awaiting_review", "placed", "approved", "declined", "dispatches_issued",
                              "deliveries_completed", "deliveries_pending"}) {
        total += pipeline.at(field).get<int>();
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(SumOf(summary.at("by_location"), "requests"), total);
    EXPECT_EQ(SumOf(summary.at("by_gender"), "requests"), total);
    EXPECT_EQ(SumOf(summary.at("by_status"), "requests"), total);
    EXPECT_EQ(SumOf(summary.at("trends"), "requests"), total);
    EXPECT_EQ(SumOf(summary.at("programme_stats"), "requests"), total);
    for (const json& row : summary.at("by_location")) {
        EXPECT_TRUE(row.at("country").is_string() && row.at("province").is_string() && row.at("city").is_string());
        EXPECT_LE(row.at("unique_households").get<int>(), row.at("requests").get<int>());
    }
    for (const json& row : summary.at("trends")) {
        EXPECT_TRUE(HasShape(row.at("period").get<std::string>(), "9999-99"));
        EXPECT_TRUE(row.at("unique_households").is_number_integer() && row.at("individuals").is_number_integer());
    }
    int households = summary.at("households_requesting").at("unique_households").get<int>();
    EXPECT_GT(households, 0);
    EXPECT_LE(summary.at("supported").at("households").get<int>(), households);
    EXPECT_TRUE(summary.at("supported").at("children").is_number_integer());
    for (const char* stage : {"request_to_process", "process_to_action", "action_to_delivery", "request_to_delivery"}) {
        EXPECT_GT(summary.at("sample_sizes").at(stage).get<int>(), 0) << stage;
        EXPECT_GT(summary.at("turnaround").at(std::string("avg_") + stage + "_days").get<double>(), 0.0) << stage;
    }
    EXPECT_EQ(summary.at("sample_sizes").at("request_to_delivery"), pipeline.at("deliveries_completed"));
    const json& nation = summary.at("programme_stats").at(0);
    EXPECT_EQ(SumOf(nation.at("regions"), "requests"), nation.at("requests").get<int>());
    const json& region = nation.at("regions").at(0);
    EXPECT_EQ(SumOf(region.at("districts"), "requests"), region.at("requests").get<int>());
    EXPECT_TRUE(region.at("districts").at(0).at("city").is_string());
}

TEST_F(DemoApiServerTest, FoodSecurityFiltersNarrowAndGroupingsRegroup) {
    auto total = [&](const httplib::Params& params) {
        return SumOf(Fetch(FoodPath, params).at("by_location"), "requests");
    };
    int all = total({});
    int canada = total({{"country", "CA"}});
    int ontario = total({{"country", "ca"}, {"province", " Ontario "}});
    int northYork = total({{"country", "CA"}, {"province", "Ontario"}, {"city", "North York"}});
    EXPECT_GT(all, canada);
    EXPECT_GT(canada, ontario);
    EXPECT_GT(ontario, northYork);
    EXPECT_GT(northYork, 0);
    EXPECT_EQ(total({{"city", "Atlantis"}}), 0);
    json canadian = Fetch(FoodPath, {{"country", "CA"}});
    for (const json& row : canadian.at("by_location")) EXPECT_EQ(row.at("country"), "CA");

    json women = Fetch(FoodPath, {{"gender", "female"}});
    ASSERT_EQ(women.at("by_gender").size(), 1u);
    EXPECT_EQ(SumOf(women.at("by_location"), "requests"), women.at("by_gender").at(0).at("requests").get<int>());
    EXPECT_LT(SumOf(women.at("by_location"), "requests"), all);

    int year = total({{"date_from", "2025-01-01"}, {"date_to", "2025-12-31"}});
    int firstHalf = total({{"date_from", "2025-01-01"}, {"date_to", "2025-06-30"}});
    int secondHalf = total({{"date_from", "2025-07-01"}, {"date_to", "2025-12-31"}});
    EXPECT_GT(firstHalf, 0);
    EXPECT_GT(secondHalf, 0);
    EXPECT_EQ(firstHalf + secondHalf, year);
    EXPECT_EQ(total({{"date_to", "2024-12-31"}}) + total({{"date_from", "2025-01-01"}}), all);

    json byCountry = Fetch(FoodPath, {{"group_by", "country"}});
    EXPECT_EQ(byCountry.at("by_location").size(), 3u);
    for (const json& row : byCountry.at("by_location")) {
        EXPECT_FALSE(row.contains("province") || row.contains("city")) << row;
    }
    EXPECT_EQ(SumOf(byCountry.at("by_location"), "requests"), all);
    json byProvince = Fetch(FoodPath, {{"group_by", "province"}, {"country", "KE"}});
    for (const json& row : byProvince.at("by_location")) {
        EXPECT_TRUE(row.contains("province") && !row.contains("city")) << row;
    }

    const std::vector<std::pair<std::string, std::string>> periods = {
        {"day", "9999-99-99"}, {"week", "9999-W99"}, {"month", "9999-99"}};
    for (const auto& [period, pattern] : periods) {
        json trends = Fetch(FoodPath, {{"period", period}, {"date_from", "2025-01-01"}, {"date_to", "2025-03-31"}})
                          .at("trends");
        ASSERT_FALSE(trends.empty()) << period;
        for (const json& row : trends) {
            EXPECT_TRUE(HasShape(row.at("period").get<std::string>(), pattern)) << row;
        }
    }
}

TEST_F(DemoApiServerTest, CitizenReporterSummaryIsWellFormedAndFiltered) {
    json summary = Fetch(CitizenPath);
    int total = summary.at("total_reports").get<int>();
    EXPECT_GT(total, 0);
    const json& status = summary.at("status");
    EXPECT_EQ(status.at("total"), total);
    EXPECT_EQ(status.at("acknowledged").get<int>() + status.at("placed").get<int>() + status.at("received").get<int>(),
              total);
    EXPECT_EQ(SumOf(summary.at("by_location"), "reports"), total);
    EXPECT_EQ(SumOf(summary.at("by_status"), "reports"), total);
    EXPECT_EQ(SumOf(summary.at("trends"), "reports"), total);
    EXPECT_LE(summary.at("participants").get<int>(), total);
    for (const json& row : summary.at("by_location")) EXPECT_TRUE(row.at("participants").is_number_integer());

    json placed = Fetch(CitizenPath, {{"status", "placed"}, {"country", "GH"}});
    EXPECT_EQ(placed.at("status").at("acknowledged"), 0);
    EXPECT_EQ(placed.at("status").at("received"), 0);
    EXPECT_GT(placed.at("status").at("placed").get<int>(), 0);
    EXPECT_LT(placed.at("total_reports").get<int>(), status.at("placed").get<int>());
    for (const json& row : placed.at("by_location")) EXPECT_EQ(row.at("country"), "GH");

    json byStatus = Fetch(CitizenPath, {{"group_by", "status"}, {"period", "week"}});
    EXPECT_EQ(byStatus.at("by_status").size(), 3u);
    EXPECT_TRUE(HasShape(byStatus.at("trends").at(0).at("period").get<std::string>(), "9999-W99"));
}

TEST_F(DemoApiServerTest, EventRollupsAreWellFormedForBothDomains) {
    for (const char* path : {ClimatePath, DeforestationPath}) {
        SCOPED_TRACE(path);
        bool landscape = std::string(path) == DeforestationPath;
        json reply = Fetch(path);
        ASSERT_TRUE(reply.at("location").is_object());
        const json& events = reply.at("events");
        ASSERT_EQ(events.size(), landscape ? 3u : 4u);
        for (const json& event : events) {
            EXPECT_TRUE(event.at("event_name").is_string());
            EXPECT_GT(event.at("event_occurance").get<int>(), 0);
            EXPECT_FALSE(event.contains("by_period"));
            for (const json& outcome : event.at("health_outcome")) {
                EXPECT_TRUE(outcome.at("health_outcome_name").is_string() && outcome.at("health_outcome_num").is_number());
            }
            EXPECT_LE(SumOf(event.at("health_outcome"), "health_outcome_num"), event.at("event_occurance").get<int>());
            for (const json& item : event.at("vulnerability")) {
                EXPECT_TRUE(item.at("vulnerability_name").is_string() && item.at("vulnerability_value").is_number());
            }
            EXPECT_EQ(event.contains("landscape_feature"), landscape);
            if (!landscape) continue;
            for (const json& feature : event.at("landscape_feature")) {
                EXPECT_TRUE(feature.at("feature_name").is_string() && feature.at("feature_value").is_number() &&
                            feature.at("unit").is_string() && feature.at("represents").is_string());
            }
        }

        json monthly = Fetch(path, {{"period", "month"}, {"date_from", "2025-01-01"}, {"date_to", "2025-06-30"}});
        for (const json& event : monthly.at("events")) {
            const json& buckets = event.at("by_period");
            EXPECT_LE(buckets.size(), 6u);
            EXPECT_EQ(SumOf(buckets, "event_occurance"), event.at("event_occurance").get<int>());
            EXPECT_TRUE(buckets.at(0).at("health_outcome").is_array());
        }
    }
}

TEST_F(DemoApiServerTest, EventRollupFiltersNarrowTheCounts) {
    auto occurrences = [&](const httplib::Params& params) {
        return SumOf(Fetch(ClimatePath, params).at("events"), "event_occurance");
    };
    int all = occurrences({});
    json heat = Fetch(ClimatePath, {{"event_name", " Heat Wave "}});
    ASSERT_EQ(heat.at("events").size(), 1u);
    EXPECT_EQ(heat.at("events").at(0).at("event_name"), "heat wave");
    EXPECT_TRUE(Fetch(ClimatePath, {{"event_name", "meteor"}}).at("events").empty());

    // The drill-down's age bands cover every age once.
    int children = occurrences({{"age_min", "0"}, {"age_max", "17"}});
    int adults = occurrences({{"age_min", "18"}, {"age_max", "64"}});
    int seniors = occurrences({{"age_min", "65"}, {"age_max", "120"}});
    EXPECT_GT(children, 0);
    EXPECT_GT(seniors, 0);
    EXPECT_EQ(children + adults + seniors, all);
    EXPECT_LT(occurrences({{"age", "30"}}), adults);

    int near = occurrences({{"proximity_distance", "1"}});
    int middle = occurrences({{"proximity_distance", "10"}});
    int far = occurrences({{"proximity_distance", "50"}});
    EXPECT_LT(near, middle);
    EXPECT_LT(middle, far);
    EXPECT_LT(far, all);

    json toronto = Fetch(DeforestationPath, {{"country", "CA"}, {"city", "Toronto"}});
    EXPECT_EQ(toronto.at("location"), (json{{"country", "CA"}, {"city", "Toronto"}}));
    EXPECT_LT(SumOf(toronto.at("events"), "event_occurance"), SumOf(Fetch(DeforestationPath).at("events"), "event_occurance"));
}

TEST_F(DemoApiServerTest, MalformedQueryValuesGiveValidationErrorsWithAMessage) {
    struct Case {
        const char* path;
        const char* key;
        const char* value;
    };
    const std::vector<Case> cases = {
        {FoodPath, "date_from", "2025-13-01"},     {FoodPath, "date_to", "yesterday"},
        {FoodPath, "group_by", "weather"},         {FoodPath, "period", "year"},
        {CitizenPath, "group_by", "gender"},       {CitizenPath, "date_from", "2025-02-30"},
        {ClimatePath, "age", "abc"},               {ClimatePath, "age_min", "-1"},
        {ClimatePath, "age_max", "12.5"},          {ClimatePath, "proximity_distance", "far"},
        {ClimatePath, "proximity_distance", "0"},  {DeforestationPath, "period", "quarter"},
        {FiltersPath, "group_by", "weather"},      {CitizenFiltersPath, "date_to", "2025/01/01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + "?" + c.key + "=" + c.value);
        auto result = Get(c.path, {{c.key, c.value}}, "Bearer " + SignIn());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 422);
        json item = json::parse(result->body).at("detail").at(0);
        EXPECT_FALSE(item.at("msg").get<std::string>().empty());
        EXPECT_EQ(item.at("loc"), (json{"query", c.key}));
        EXPECT_EQ(item.at("input"), c.value);
        // The client takes the first "msg" in the list's text up to its first "]".
        EXPECT_LT(result->body.find("\"msg\""), result->body.find(']'));
    }

    const std::vector<std::pair<const char*, httplib::Params>> ranges = {
        {FoodPath, {{"date_from", "2025-07-01"}, {"date_to", "2025-06-30"}}},
        {ClimatePath, {{"age_min", "65"}, {"age_max", "18"}}},
    };
    for (const auto& [path, params] : ranges) {
        auto result = Get(path, params, "Bearer " + SignIn());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 422) << path;
    }

    // Keys an endpoint does not take are ignored, as FastAPI does.
    Fetch(ClimatePath, {{"group_by", "weather"}, {"gender", "x"}});
    Fetch(FoodPath, {{"age", "abc"}, {"page", "2"}});
}

TEST_F(DemoApiServerTest, FilterOptionsListTheChoicesOfTheQuery) {
    json options = Fetch(FiltersPath);
    for (const char* list : {"countries", "provinces", "cities", "statuses", "genders", "group_by_options"}) {
        EXPECT_TRUE(IsStringList(options.at(list))) << list;
    }
    EXPECT_EQ(options.at("countries"), (json{"CA", "KE", "GH"}));
    EXPECT_EQ(options.at("group_by_options"), (json{"", "country", "province", "city", "status", "gender"}));
    EXPECT_EQ(options.at("genders"), (json{"female", "male", "other"}));

    json canada = Fetch(FiltersPath, {{"country", "CA"}});
    EXPECT_EQ(canada.at("countries").size(), 3u);
    EXPECT_EQ(canada.at("provinces"), (json{"Ontario", "British Columbia"}));
    json ontario = Fetch(FiltersPath, {{"country", "CA"}, {"province", "Ontario"}, {"city", "Ottawa"}});
    EXPECT_EQ(ontario.at("cities"), (json{"Toronto", "North York", "Ottawa"}));
    EXPECT_TRUE(Fetch(FiltersPath, {{"date_from", "2030-01-01"}}).at("countries").empty());

    json citizen = Fetch(CitizenFiltersPath, {{"status", "placed"}});
    EXPECT_EQ(citizen.at("statuses"), (json{"acknowledged", "placed", "received"}));
    EXPECT_TRUE(citizen.at("genders").empty());
    EXPECT_EQ(citizen.at("group_by_options"), (json{"", "country", "province", "city", "status"}));
}

TEST_F(DemoApiServerTest, UnknownPathsAnswerWithADetail) {
    auto result = Get("/api/v1/weather", {}, "Bearer " + SignIn());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(json::parse(result->body).at("detail"), "Not Found");
}

TEST_F(DemoApiServerTest, BodiesBeyondTheLimitAreRefusedAlsoWhenChunked) {
    const std::string head = "POST /api/v1/auth/signin HTTP/1.1\r\nHost: demo\r\nContent-Type: application/json\r\n";
    const std::string signIn = json{{"username", "demo"}, {"password", Password}}.dump();
    auto chunked = [&](const std::string& body) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", body.size());
        return head + "Transfer-Encoding: chunked\r\n\r\n" + size + body + "\r\n0\r\n\r\n";
    };
    {
        SCOPED_TRACE("a small chunked sign-in");
        RawClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(chunked(signIn));
        const std::string reply = client.Receive(std::chrono::milliseconds(500));
        EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
        EXPECT_TRUE(json::parse(BodyOf(reply)).contains("access_token"));
    }
    struct Case {
        const char* name;
        std::size_t total;  // bytes of body in 1 KB chunks; 0: only a Content-Length that is too large
    } cases[] = {{"just over the limit", 65 * 1024}, {"far over the limit", 50 * 1024 * 1024}, {"announced", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        if (c.total == 0) {
            client.Send(head + "Content-Length: 50000000\r\n\r\n{");
        } else {
            client.Send(head + "Transfer-Encoding: chunked\r\n\r\n");
            client.SendChunked(c.total, 1024);
        }
        const std::string reply = client.Receive();
        EXPECT_EQ(StatusLine(reply), "HTTP/1.1 413 Payload Too Large");
        EXPECT_EQ(json::parse(BodyOf(reply)).at("detail"), "Request body too large");
        EXPECT_TRUE(client.ClosedByServer());
    }
}

TEST_F(DemoApiServerTest, AWrongMethodAnswers405WithADetailAndTheAllowedMethods) {
    struct Case {
        std::string method;
        std::string path;
        int status;
        std::string allow;
    };
    const std::vector<Case> cases = {
        {"DELETE", FiltersPath, 405, "GET, HEAD"},
        {"PUT", FoodPath, 405, "GET, HEAD"},
        {"PATCH", CitizenPath, 405, "GET, HEAD"},
        {"OPTIONS", ClimatePath, 405, "GET, HEAD"},
        {"POST", DeforestationPath, 405, "GET, HEAD"},
        {"FOO", CitizenFiltersPath, 405, "GET, HEAD"},
        {"GET", "/api/v1/auth/signin", 405, "POST"},
        {"PUT", "/api/v1/auth/signin", 405, "POST"},
        {"HEAD", FoodPath, 401, ""},  // HEAD goes with GET, and needs a token like it
        {"DELETE", "/api/v1/weather", 404, ""},
        {"FOO", "/api/v1/weather", 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        RawClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(c.method + " " + c.path + "?country=CA HTTP/1.1\r\nHost: demo\r\nContent-Length: 2\r\n\r\n{}");
        const std::string reply = client.Receive(std::chrono::milliseconds(500));
        EXPECT_EQ(StatusLine(reply).substr(0, 12), "HTTP/1.1 " + std::to_string(c.status));
        const std::string allow = "\r\nAllow: " + c.allow + "\r\n";
        EXPECT_EQ(reply.find(allow) != std::string::npos, !c.allow.empty()) << reply;
        if (c.method == "HEAD") continue;
        const json detail = json::parse(BodyOf(reply)).at("detail");
        EXPECT_EQ(detail, c.status == 405 ? "Method Not Allowed" : c.status == 404 ? "Not Found" : detail);
    }
}

TEST_F(DemoApiServerTest, ARequestAnswersWithinASecondWhileSixteenConnectionsIdle) {
    const auto signIn = [this] {
        httplib::Client other("127.0.0.1", server.Port());
        const auto started = std::chrono::steady_clock::now();
        auto result = other.Post("/api/v1/auth/signin", json{{"username", "demo"}, {"password", Password}}.dump(),
                                 "application/json");
        EXPECT_TRUE(result && result->status == 200);
        return std::chrono::steady_clock::now() - started;
    };
    // What the same request costs on this machine right now, so that a loaded machine does not count
    // against the server.
    const auto alone = signIn();

    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 16; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.Port()));
        ASSERT_TRUE(idle.back()->Connected());
        // Half of them mid-request: a request line and no more.
        if (i % 2 == 1) idle.back()->Send("GET /api/v1/filters HTTP/1.1\r\n");
    }
    const auto took = signIn();
    // Answered while every idle connection is still held: it did not wait for one to be dropped.
    for (auto& client : idle) {
        client->Receive(std::chrono::milliseconds(0));
        EXPECT_FALSE(client->ClosedByServer());
    }
    // A bound of correctness, not of speed: stalled behind the idle ones, it would take seconds.
    EXPECT_LT(took, std::chrono::seconds(1) + alone);
    // The idle ones are closed by the server in the end.
    for (auto& client : idle) {
        client->Receive(std::chrono::milliseconds(5000));
        EXPECT_TRUE(client->ClosedByServer());
    }
}

TEST_F(DemoApiServerTest, StopIsPromptWhileClientsHoldConnections) {
    RawClient keptAlive(server.Port());
    RawClient midRequest(server.Port());
    ASSERT_TRUE(keptAlive.Connected() && midRequest.Connected());
    keptAlive.Send(std::string("GET ") + FiltersPath + " HTTP/1.1\r\nHost: demo\r\n\r\n");
    EXPECT_EQ(StatusLine(keptAlive.Receive(std::chrono::milliseconds(300))), "HTTP/1.1 401 Unauthorized");
    midRequest.Send("GET /api/v1/filters HTTP/1.1\r\nHost: de");
    client.reset();

    const auto started = std::chrono::steady_clock::now();
    server.Stop();
    // A bound of correctness: the connections used to hold the stop for the read time-out (5 s).
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    keptAlive.Receive(std::chrono::milliseconds(100));
    EXPECT_TRUE(keptAlive.ClosedByServer());
}

TEST_F(DemoApiServerTest, TheRequestLogEscapesControlCharactersInThePath) {
    RawClient raw(server.Port());
    ASSERT_TRUE(raw.Connected());
    raw.Send("GET /api/v1/x%0D%0AGET%20/api/v1/forged%20200%1B[2K%5C HTTP/1.1\r\nHost: demo\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusLine(raw.Receive()), "HTTP/1.1 404 Not Found");
    std::lock_guard lock(logMutex);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), "GET /api/v1/x\\x0D\\x0AGET /api/v1/forged 200\\x1B[2K\\x5C 404");
}

TEST_F(DemoApiServerTest, StartFailsOnABusyPortAndStopFreesIt) {
    DemoApiOptions options = Options();
    options.port = server.Port();
    DemoApiServer rival(options);
    EXPECT_FALSE(rival.Start());
    EXPECT_NE(rival.Error().find(std::to_string(server.Port())), std::string::npos) << rival.Error();
    EXPECT_FALSE(server.Start());

    client.reset();
    server.Stop();
    EXPECT_EQ(server.Port(), 0);
    EXPECT_FALSE(server.IsRunning());
    ASSERT_TRUE(rival.Start()) << rival.Error();
    EXPECT_EQ(rival.Port(), options.port);
    rival.Stop();

    // Stopped at once after starting, before any request: the stop must not be lost.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(server.Start());
        server.Stop();
    }
}

}  // namespace
