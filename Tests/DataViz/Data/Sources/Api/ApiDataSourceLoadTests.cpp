#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DataViz/Data/Sources/Hooks/ApiQuery.h"
#include "DataViz/Data/Sources/Hooks/FilterOptions.h"
#include "Engine/Json/JsonMapper.h"
#include "Engine/Platform/Worker.h"
#include "Tests/DataViz/Data/Sources/ApiSourceFixture.h"
#include "Tests/Support/Fixture.h"

using ApiSourceTesting::ApiSourceTest;
using ApiSourceTesting::Reply;
using DataViz::Data::DataQueryFilters;
using DataViz::Data::DataSetPtr;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::ApiDataSource;
using DataViz::Data::Sources::FilterOptions;
using TestSupport::ScriptedReply;

namespace {

constexpr const char* FoodPath = "/api/v1/food-security/summary";

class LoadTest : public ApiSourceTest {
protected:
    LoadTest() {
        for (const char* path : {FoodPath, "/api/v1/filters", "/api/v1/citizen-reporter/filters"}) {
            server.Reply("GET", path, [this](const TestSupport::ReceivedRequest&) {
                const std::lock_guard<std::mutex> lock(replyLock);
                return reply;
            });
        }
    }

    // What the next request is answered with.
    void SetReply(int status, std::string body) {
        const std::lock_guard<std::mutex> lock(replyLock);
        reply = Reply(status, std::move(body));
    }

    // A successful full load of the food-security summary; its sets are the cache afterwards.
    std::vector<DataSetPtr> Prime() {
        SetReply(200, TestSupport::Fixture("food-security/summary.json"));
        SignIn();
        EXPECT_TRUE(Run(source->LoadAllAsync(std::nullopt, OnComplete(), OnError())));
        EXPECT_FALSE(completed.empty());
        journal.clear();
        return completed;
    }

    std::mutex replyLock;
    ScriptedReply reply;
};

}  // namespace

TEST_F(LoadTest, FullLoadsAndQueries) {
    enum class Session { None, Expired, Valid };
    const std::string summary = TestSupport::Fixture("food-security/summary.json");
    const std::string refused =
        ApiDataSource::TransportProblem("http://api.example.org/api/v1/food-security/summary").value();
    struct Case {
        const char* name;
        Session session;
        const char* dataType;
        const char* baseUrl;  // null: the local server
        int status;
        std::string body;
        std::vector<std::string> journal;  // "complete:*" when the sets are the reply's
        bool requested;
    } cases[] = {
        {"not signed in", Session::None, "", nullptr, 200, summary, {"error:Not signed in.", "complete:0"}, false},
        {"expired token", Session::Expired, "", nullptr, 200, summary,
         {"changed", "ended:Session expired.", "error:Session expired.", "complete:0"}, false},
        {"unknown data type", Session::Valid, "weather", nullptr, 200, summary,
         {"error:No API hook is registered for this data type.", "complete:0"}, false},
        {"no graphable series", Session::Valid, "food-security", nullptr, 200, "{}",
         {"error:Food Security returned no graphable series.", "complete:0"}, true},
        {"blank body", Session::Valid, "", nullptr, 200, "  ", {"error:API returned an empty body.", "complete:0"}, true},
        {"server error", Session::Valid, "", nullptr, 500, "",
         {"error:API request failed (500): HTTP/1.1 500 Internal Server Error", "complete:0"}, true},
        {"unauthorized", Session::Valid, "", nullptr, 401, R"({"detail": "Token revoked"})",
         {"changed", "ended:Token revoked", "error:Token revoked", "complete:0"}, true},
        {"plain http elsewhere", Session::Valid, "", "http://api.example.org", 200, summary,
         {"error:" + refused, "complete:0"}, false},
        {"success", Session::Valid, "", nullptr, 200, summary, {"complete:*"}, true},
    };
    for (const bool fullLoad : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(fullLoad ? "LoadAllAsync: " : "FetchAsync: ") + c.name);
            ApiAuthSession::ResetForTests();
            source->baseUrl = server.BaseUrl();
            const std::vector<DataSetPtr> primed = Prime();
            ApiAuthSession::ResetForTests();
            if (c.session != Session::None) SignIn(3600);
            if (c.session == Session::Expired) clock.AdvanceSeconds(3590);
            if (c.baseUrl) source->baseUrl = c.baseUrl;
            SetReply(c.status, c.body);
            RecordSessionEvents();
            completed.clear();
            const std::size_t before = server.ReceivedCount();

            DataQueryFilters filters;
            filters.dataType = c.dataType;
            filters.country = "CA";
            filters.city = "North York";  // without a province: not sent, but still the caller's filter
            ASSERT_TRUE(Run(fullLoad ? source->LoadAllAsync(filters, OnComplete(), OnError())
                                     : source->FetchAsync(filters, OnComplete(), OnError())));

            const bool succeeded = c.journal.back() == "complete:*";
            if (succeeded) {
                ASSERT_EQ(journal.size(), 1u);
                EXPECT_FALSE(completed.empty());
                EXPECT_EQ(journal[0], "complete:" + std::to_string(completed.size()));
                EXPECT_EQ(source->LastError(), std::nullopt);
                for (const DataSetPtr& set : completed) {
                    EXPECT_EQ(set->GetExtra("source"), "Quorvex API");
                    EXPECT_EQ(set->GetExtra("city"), "North York");
                }
            } else {
                EXPECT_EQ(journal, c.journal);
                const std::string& error = journal[journal.size() - 2];
                EXPECT_EQ(source->LastError(), error.substr(std::string("error:").size()));
            }
            EXPECT_EQ(server.ReceivedCount(), before + (c.requested ? 1 : 0));
            if (c.requested) {
                const auto request = server.Received().back();
                EXPECT_EQ(request.path, FoodPath);
                EXPECT_EQ(request.query, "country=CA&period=month");
            }
            // Only a successful full load replaces the cache, with the very sets it handed over.
            EXPECT_EQ(source->LoadAll(nullptr), succeeded && fullLoad ? completed : primed);
            subscriptions.clear();
        }
    }
}

TEST_F(LoadTest, ClearCacheEmptiesTheCacheAndTheError) {
    Prime();
    DataQueryFilters weather;
    weather.dataType = "weather";
    ASSERT_TRUE(Run(source->LoadAllAsync(weather, nullptr, nullptr)));
    ASSERT_TRUE(source->LastError().has_value());
    ASSERT_FALSE(source->LoadAll(nullptr).empty());
    EXPECT_EQ(source->Load(nullptr), source->LoadAll(nullptr).front());

    source->ClearCache();
    EXPECT_TRUE(source->LoadAll(nullptr).empty());
    EXPECT_EQ(source->Load(nullptr), nullptr);
    EXPECT_EQ(source->LastError(), std::nullopt);
}

TEST_F(LoadTest, FilterOptions) {
    const std::string notJson = Engine::Json::JsonMapper::Read<FilterOptions>("not json").error;
    FilterOptions offered;
    offered.countries = {"CA", "US"};
    offered.statuses = {"open"};
    offered.group_by_options = {"", "country"};
    const std::string offeredJson = Engine::Json::JsonMapper::Write(offered);

    DataQueryFilters citizen;
    citizen.dataType = "citizen-reporter";
    citizen.country = "CA";
    citizen.province = "ON";
    citizen.status = "open";
    citizen.gender = "female";
    citizen.period = "week";
    DataQueryFilters food = citizen;
    food.dataType = "";
    DataQueryFilters weather = citizen;
    weather.dataType = "weather";

    enum class Session { None, Valid };
    struct Case {
        const char* name;
        Session session;
        const DataQueryFilters* filters;
        int status;
        std::string body;
        const char* path;  // null: no request
        const char* query;
        std::optional<std::string> error;
        FilterOptions options;
        bool warned;
    } cases[] = {
        {"citizen reports", Session::Valid, &citizen, 200, offeredJson, "/api/v1/citizen-reporter/filters",
         "country=CA&province=ON&status=open", std::nullopt, offered, false},
        {"food security", Session::Valid, &food, 200, offeredJson, "/api/v1/filters",
         "country=CA&province=ON&gender=female", std::nullopt, offered, false},
        {"no hook", Session::Valid, &weather, 200, offeredJson, "/api/v1/filters",
         "country=CA&province=ON&gender=female", std::nullopt, offered, false},
        {"no filters", Session::Valid, nullptr, 200, offeredJson, "/api/v1/filters", "", std::nullopt, offered,
         false},
        {"blank body", Session::Valid, &food, 200, "", "/api/v1/filters", "country=CA&province=ON&gender=female",
         std::nullopt, FilterOptions::Empty(), false},
        {"not json", Session::Valid, &food, 200, "not json", "/api/v1/filters",
         "country=CA&province=ON&gender=female", notJson, FilterOptions::Empty(), false},
        {"unauthorized", Session::Valid, &citizen, 401, "", "/api/v1/citizen-reporter/filters",
         "country=CA&province=ON&status=open", "Session expired.", FilterOptions::Empty(), false},
        {"server error", Session::Valid, &citizen, 503, "", "/api/v1/citizen-reporter/filters",
         "country=CA&province=ON&status=open", "Filter request failed (503): HTTP/1.1 503 Service Unavailable",
         FilterOptions::Empty(), true},
        {"detail", Session::Valid, &food, 400, R"({"detail": "Unknown country"})", "/api/v1/filters",
         "country=CA&province=ON&gender=female", "Unknown country", FilterOptions::Empty(), true},
        {"not signed in", Session::None, &food, 200, offeredJson, nullptr, nullptr, "Not signed in.",
         FilterOptions::Empty(), false},
    };
    source->displayName = "Quorvex";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ApiAuthSession::ResetForTests();
        if (c.session == Session::Valid) SignIn();
        // A failed load leaves an error that only the session checks may replace.
        DataQueryFilters unknown;
        unknown.dataType = "weather";
        ASSERT_TRUE(Run(source->LoadAllAsync(unknown, nullptr, nullptr)));
        SetReply(c.status, c.body);
        journal.clear();
        log.Clear();
        const std::size_t before = server.ReceivedCount();
        std::optional<FilterOptions> received;
        const auto given = c.filters ? std::optional<DataQueryFilters>(*c.filters) : std::nullopt;

        ASSERT_TRUE(Run(source->LoadFilterOptionsAsync(
            given,
            [&](const FilterOptions& options) {
                received = options;
                journal.push_back("complete");
            },
            OnError())));

        std::vector<std::string> expected;
        if (c.error) expected.push_back("error:" + *c.error);
        expected.push_back("complete");
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(received, c.options);
        EXPECT_EQ(source->LastError(), c.session == Session::None ? "Not signed in."
                                                                  : "No API hook is registered for this data type.");
        EXPECT_EQ(server.ReceivedCount(), before + (c.path ? 1 : 0));
        std::string url;
        if (c.path) {
            const auto request = server.Received().back();
            EXPECT_EQ(request.path, c.path);
            EXPECT_EQ(request.query, c.query);
            url = server.Url(request.path) + (request.query.empty() ? "" : "?" + request.query);
        }
        if (c.warned) {
            EXPECT_EQ(log.Warnings(), std::vector<std::string>{"ApiDataSource 'Quorvex': " + *c.error + "\n" + url});
        } else {
            EXPECT_TRUE(log.Warnings().empty()) << log.AllText();
        }
    }
    EXPECT_EQ(FilterOptions::Empty().group_by_options.size(), 6u);
}

TEST_F(LoadTest, TheAssetsOwnFiltersPathServesHooksWithoutOne) {
    source->filtersPath = "custom/filters";
    server.Reply("GET", "/custom/filters", Reply(200, "{}"));
    SignIn();
    ASSERT_TRUE(Run(source->LoadFilterOptionsAsync(std::nullopt, nullptr, OnError())));
    ASSERT_EQ(server.ReceivedCount(), 1u);
    EXPECT_EQ(server.Received().back().path, "/custom/filters");
    EXPECT_TRUE(journal.empty());
}

TEST_F(LoadTest, FilterOptionsOverPlainHttpElsewhereAreRefusedWithoutARequest) {
    source->baseUrl = "http://localhost.example.org:" + std::to_string(server.Port());
    SignIn();
    std::optional<FilterOptions> received;
    EXPECT_TRUE(EndsAtOnce(source->LoadFilterOptionsAsync(
        std::nullopt, [&](const FilterOptions& options) { received = options; }, OnError())));
    const auto problem = ApiDataSource::TransportProblem(source->baseUrl);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(journal, std::vector<std::string>{"error:" + *problem});
    EXPECT_EQ(received, FilterOptions::Empty());
    EXPECT_EQ(source->LastError(), *problem);
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

TEST_F(LoadTest, RepliesLargerThanTheSettingFailAndKeepTheCache) {
    const std::vector<DataSetPtr> primed = Prime();
    std::string fitting = TestSupport::Fixture("food-security/summary.json");
    fitting.resize(1024 * 1024, ' ');
    struct Case {
        std::int32_t megabytes;
        std::string body;
        std::vector<std::string> journal;
    } cases[] = {
        {1, fitting, {"complete:*"}},
        {1, fitting + " ", {"error:API request failed (200): The reply is larger than 1 MB.", "complete:0"}},
        {0, fitting + " ", {"error:API request failed (200): The reply is larger than 1 MB.", "complete:0"}},
        {2, fitting + " ", {"complete:*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.megabytes) + " MB, a reply of " + std::to_string(c.body.size()));
        source->maxReplyMegabytes = c.megabytes;
        SetReply(200, c.body);
        journal.clear();
        log.Clear();
        ASSERT_TRUE(Run(source->FetchAsync(std::nullopt, OnComplete(), OnError())));
        if (c.journal.back() == "complete:*") {
            ASSERT_EQ(journal.size(), 1u);
            EXPECT_NE(journal[0], "complete:0");
        } else {
            EXPECT_EQ(journal, c.journal);
            ASSERT_EQ(log.Warnings().size(), 1u);
            EXPECT_TRUE(log.Warnings()[0].starts_with("ApiDataSource 'TestSource': " + c.journal[0].substr(6)));
        }
        EXPECT_EQ(source->LoadAll(nullptr), primed);
    }

    // The sign-in's reply has the same limit.
    source->maxReplyMegabytes = 1;
    server.Reply("POST", "/api/v1/auth/signin", Reply(200, R"({"access_token": "x", "expires_in": 3600})" + fitting));
    journal.clear();
    ASSERT_TRUE(Run(source->SignInAsync("alice", "secret", nullptr, OnError())));
    EXPECT_EQ(journal, std::vector<std::string>{"error:Sign-in failed (200): The reply is larger than 1 MB."});
}

TEST_F(LoadTest, MappingWarningsAreWrittenWithTheLoadInTheirOrder) {
    SignIn();
    DataQueryFilters climate;
    climate.dataType = "climate";
    struct Case {
        const char* fixture;
        std::vector<std::string> journal;
        std::vector<std::string> warnings;
    } cases[] = {
        {"event-rollup/climate-skipped-counts.json",
         {"complete:1"},
         {"EventRollupMapper (climate): skipped 4 counts that were missing or not a number."}},
        {"event-rollup/malformed.json",
         {"error:Climate Health returned no graphable series.", "complete:0"},
         {"EventRollupMapper (climate): Unfinished JSON string."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        server.Reply("GET", "/api/v1/climate/events", Reply(200, TestSupport::Fixture(c.fixture)));
        journal.clear();
        log.Clear();
        std::vector<std::string> loggedBeforeTheEnd;
        ASSERT_TRUE(Run(source->LoadAllAsync(
            climate,
            [&](const std::vector<DataSetPtr>& sets) {
                loggedBeforeTheEnd = log.Warnings();
                journal.push_back("complete:" + std::to_string(sets.size()));
            },
            OnError())));
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(loggedBeforeTheEnd, c.warnings);
        EXPECT_EQ(log.Warnings(), c.warnings);
    }
}

TEST_F(LoadTest, AnExceptionWhileMappingEndsTheLoadWithAnError) {
    const std::vector<DataSetPtr> primed = Prime();
    // The worker is held, so the load's mapping waits in its queue; cancelled there, it throws when
    // the load takes its result.
    std::promise<void> release;
    std::promise<void> running;
    auto holder = Engine::Worker::Run([held = release.get_future().share(), &running] {
        running.set_value();
        held.wait();
        return 0;
    });
    // Until the worker has taken the holder, the holder itself is the one queued job.
    running.get_future().wait();
    Engine::RoutineHandle handle = runner->StartRoutine(source->LoadAllAsync(std::nullopt, OnComplete(), OnError()));
    ASSERT_TRUE(TestSupport::StepFramesUntil([] { return Engine::Worker::QueuedCount() == 1; }));
    std::thread resetter([] { Engine::Worker::Reset(); });
    while (Engine::Worker::QueuedCount() != 0) std::this_thread::yield();
    release.set_value();
    resetter.join();
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return !handle.IsRunning(); }));

    const std::string error = "The Food Security reply could not be read: The work was cancelled before it ran.";
    EXPECT_EQ(journal, (std::vector<std::string>{"error:" + error, "complete:0"}));
    EXPECT_EQ(source->LastError(), error);
    EXPECT_EQ(source->LoadAll(nullptr), primed);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Warnings()[0].starts_with("ApiDataSource 'TestSource': " + error + "\n"));
}

namespace {

// A source whose synchronous load gives fixed sets, or throws.
class FixedSource : public DataViz::Data::Sources::DataSourceBase {
public:
    std::vector<DataSetPtr> sets;
    bool fail = false;
    bool failWithoutText = false;
    std::vector<DataSetPtr> LoadAll(const DataQueryFilters*) override {
        if (fail) throw std::runtime_error("disk on fire");
        if (failWithoutText) throw 42;
        return sets;
    }
};

}  // namespace

TEST_F(LoadTest, TheBaseLoadsSynchronouslyInsideItsFirstStep) {
    auto& fixed = Engine::AssetRegistry::Create<FixedSource>("Fixed");
    EXPECT_FALSE(fixed.IsAsync());
    EXPECT_EQ(fixed.DisplayName(), "Fixed");
    fixed.displayName = "  ";
    EXPECT_EQ(fixed.DisplayName(), "Fixed");
    EXPECT_EQ(fixed.Load(nullptr), nullptr);

    fixed.sets = {std::make_shared<DataViz::Data::DataSet>(), std::make_shared<DataViz::Data::DataSet>()};
    EXPECT_EQ(fixed.Load(nullptr), fixed.sets.front());
    EXPECT_TRUE(EndsAtOnce(fixed.LoadAllAsync(std::nullopt, OnComplete(), OnError())));
    EXPECT_EQ(completed, fixed.sets);

    fixed.fail = true;
    journal.clear();
    EXPECT_TRUE(EndsAtOnce(fixed.LoadAllAsync(std::nullopt, OnComplete(), OnError())));
    EXPECT_EQ(journal, std::vector<std::string>{"error:disk on fire"});

    fixed.fail = false;
    fixed.failWithoutText = true;
    journal.clear();
    EXPECT_TRUE(EndsAtOnce(fixed.LoadAllAsync(std::nullopt, OnComplete(), OnError())));
    EXPECT_EQ(journal, std::vector<std::string>{"error:The data source failed without saying why."});
}
