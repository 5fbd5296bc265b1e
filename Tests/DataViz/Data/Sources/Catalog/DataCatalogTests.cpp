#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/Support/Fixture.h"

namespace {

using namespace CatalogTesting;
using DataViz::Data::Sources::ApiHookRegistry;
using DataViz::Data::Sources::FilterOptions;
using TestSupport::ScriptedReply;
using namespace std::chrono_literals;

const std::string FoodPath = "/api/v1/food-security/summary";

std::string FoodJson() { return TestSupport::Fixture("food-security/summary.json"); }

// The ids the food-security mapper makes of the fixture.
std::vector<std::string> FoodIds() {
    return Ids(ApiHookRegistry::Default()->Map(FoodJson(), ApiDataSource::SourceLabel, nullptr));
}

class DataCatalogTest : public CatalogFixture {
public:
    void ServeFood(std::chrono::milliseconds delay = 0ms) { server.Reply("GET", FoodPath, Reply(200, FoodJson(), delay)); }

    // Signed in, the food domain served; a second HTTP source whose load fails "Database down." is
    // read before or after the good one.
    void ReloadWithFailingSource(bool failingFirst) {
        ServeFood();
        SignIn();
        server.Reply("GET", "/broken" + FoodPath, Reply(500, R"({"detail": "Database down."})"));
        ApiDataSource& failing = NewApiSource("Failing", server);
        failing.baseUrl = server.BaseUrl() + "/broken";
        catalog->source = failingFirst ? &failing : api;
        catalog->additionalSources = {failingFirst ? api : &failing};
        catalog->Reload();
    }

    // For the outcome table.
    std::vector<std::string> otherEvents;
    DataCatalog* other = nullptr;
    ListSource* sync = nullptr;

    DataCatalog& MakeOther() {
        other = &Engine::SceneObject::Create("Menu").AddComponent<DataCatalog>();
        Journal(*other, otherEvents);
        Step();
        return *other;
    }
};

// One case of the outcome table: arrange and act, then the catalog's state and what it raised.
struct Outcome {
    using Step = std::function<void(DataCatalogTest&)>;

    std::string name;
    Step act;
    std::function<std::vector<std::string>()> ids = [] { return std::vector<std::string>{}; };
    std::optional<std::string> status;
    std::optional<std::string> lastError;
    bool loading = false;
    std::vector<std::string> events;
    std::size_t requests = 0;
    // A reply is to be waited for.
    bool waits = false;
    // Checks of the case's own, after the common ones.
    Step also;

    Outcome(std::string name, Step act) : name(std::move(name)), act(std::move(act)) {}
    Outcome& Sets(std::vector<std::string> expected) {
        ids = [expected] { return expected; };
        return *this;
    }
    Outcome& Sets(std::function<std::vector<std::string>()> expected) {
        ids = std::move(expected);
        return *this;
    }
    Outcome& Status(std::string text) {
        status = std::move(text);
        return *this;
    }
    Outcome& Error(std::string text) {
        lastError = std::move(text);
        return *this;
    }
    Outcome& Loading() {
        loading = true;
        return *this;
    }
    Outcome& Events(std::vector<std::string> raised) {
        events = std::move(raised);
        return *this;
    }
    Outcome& Requests(std::size_t count) {
        requests = count;
        waits = true;
        return *this;
    }
    Outcome& Also(Step check) {
        also = std::move(check);
        return *this;
    }
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> OneChanged = {"Changed"};
const std::vector<std::string> TwoChanged = {"Changed", "Changed"};

TEST_F(DataCatalogTest, ReloadMergeAdoptAndSessionClearing) {
    const std::vector<Outcome> cases = {
        Outcome("http source without a session sends nothing",
                [](auto& t) {
                    t.catalog->source = t.api;
                    t.catalog->Reload();
                })
            .Status("Not signed in.")
            .Events(OneChanged),
        Outcome("a synchronous source beside an http one is not read without a session",
                [](auto& t) {
                    t.sync = &NewListSource("Sync", {MakeSet("local")});
                    t.catalog->source = t.sync;
                    t.catalog->additionalSources = {t.api};
                    t.catalog->Reload();
                })
            .Status("Not signed in.")
            .Events(OneChanged)
            .Also([](auto& t) { EXPECT_EQ(t.sync->reads, 0); }),
        Outcome("synchronous sources merge in source order and leave no status",
                [](auto& t) {
                    t.catalog->source = &NewListSource("A", {MakeSet("a1"), MakeSet("a2")});
                    t.catalog->additionalSources = {&NewListSource("B", {MakeSet("b1")})};
                    t.catalog->Reload();
                })
            .Sets({"a1", "a2", "b1"})
            .Events(OneChanged),
        Outcome("an id met again in another case replaces the earlier set in place",
                [](auto& t) {
                    t.catalog->source = &NewListSource("A", {MakeSet("Trend", "first"), MakeSet("x")});
                    t.catalog->additionalSources = {
                        &NewListSource("B", {MakeSet("trend", "second"), MakeSet("TREND", "third")})};
                    t.catalog->Reload();
                })
            .Sets({"TREND", "x"})
            .Events(OneChanged)
            .Also([](auto& t) { EXPECT_EQ(t.catalog->Datasets()[0]->title, "third"); }),
        Outcome("sets without an id are appended on every merge",
                [](auto& t) {
                    auto& extra = NewListSource("B", {MakeSet("")});
                    t.catalog->source = &NewListSource("A", {MakeSet(""), MakeSet("")});
                    // Listed twice, read twice; the primary source listed again is not.
                    t.catalog->additionalSources = {&extra, t.catalog->source, &extra};
                    t.catalog->Reload();
                })
            .Sets({"", "", "", ""})
            .Events(OneChanged),
        Outcome("http load: loading at the first Changed, data and status at the second",
                [](auto& t) {
                    t.ServeFood();
                    SignIn();
                    t.catalog->source = t.api;
                    t.catalog->Changed()
                        .Subscribe([&t] { t.events.push_back(t.catalog->IsLoading() ? "loading" : "idle"); })
                        .Detach();
                    t.catalog->Reload();
                })
            .Sets(FoodIds)
            .Status("Loaded from API.")
            .Events({"Changed", "loading", "Changed", "idle"})
            .Requests(1),
        Outcome("an http load keeps synchronous sets no hook owns and replaces the hook-owned ones",
                [](auto& t) {
                    t.ServeFood();
                    SignIn();
                    t.catalog->source =
                        &NewListSource("A", {MakeSet("local"), MakeSet("food-security-geography", "stale")});
                    t.catalog->additionalSources = {t.api};
                    t.catalog->Reload();
                })
            .Sets([] { return Concat({"local"}, FoodIds()); })
            .Status("Loaded from API.")
            .Events(TwoChanged)
            .Requests(1)
            .Also([](auto& t) { EXPECT_NE(t.catalog->FindById("food-security-geography")->title, "stale"); }),
        Outcome("an http load after a failed one keeps the earlier error as the status",
                [](auto& t) { t.ReloadWithFailingSource(true); })
            .Sets(FoodIds)
            .Status("Database down.")
            .Error("Database down.")
            .Events(TwoChanged)
            .Requests(2),
        Outcome("a failed http load after a good one keeps the good sets",
                [](auto& t) { t.ReloadWithFailingSource(false); })
            .Sets(FoodIds)
            .Status("Database down.")
            .Error("Database down.")
            .Events(TwoChanged)
            .Requests(2),
        Outcome("a disabled catalog stays loading and sends nothing",
                [](auto& t) {
                    SignIn();
                    t.catalog->source = t.api;
                    t.catalog->SetEnabled(false);
                    t.catalog->Reload();
                })
            .Status("Loading API data...")
            .Loading()
            .Events(OneChanged),
        Outcome("adopting itself or nothing changes nothing",
                [](auto& t) {
                    t.catalog->source = &NewListSource("A", {MakeSet("a1")});
                    t.catalog->Reload();
                    t.catalog->AdoptFrom(t.catalog);
                    t.catalog->AdoptFrom(nullptr);
                })
            .Sets({"a1"})
            .Events(OneChanged),
        Outcome("adopting an idle catalog takes its objects and raises nothing",
                [](auto& t) {
                    DataCatalog& other = t.MakeOther();
                    other.source = &NewListSource("A", {MakeSet("a1"), MakeSet("a2")});
                    other.filters.country = "CA";
                    other.Reload();
                    t.catalog->AdoptFrom(&other);
                })
            .Sets({"a1", "a2"})
            .Also([](auto& t) {
                EXPECT_EQ(t.catalog->Datasets()[0], t.other->Datasets()[0]);
                EXPECT_EQ(t.catalog->Filters().country, "CA");
                EXPECT_EQ(t.catalog->Source(), t.other->Source());
                EXPECT_EQ(t.otherEvents, OneChanged);
            }),
        Outcome("adopting takes the other's filter options, status and error",
                [](auto& t) {
                    SignIn();
                    t.server.Reply("GET", "/api/v1/filters", Reply(200, R"({"cities": ["Nairobi"]})"));
                    t.server.Reply("GET", FoodPath, Reply(500, R"({"detail": "Database down."})"));
                    DataCatalog& other = t.MakeOther();
                    other.source = t.api;
                    other.RefreshFilterOptions({});
                    other.Reload();
                    ASSERT_TRUE(t.StepUntil([&other] { return !other.IsLoading() && !other.IsLoadingFilters(); }));
                    t.catalog->AdoptFrom(&other);
                })
            .Status("Database down.")
            .Error("Database down.")
            .Requests(2)
            .Also([](auto& t) {
                EXPECT_EQ(t.catalog->FilterOptions(), t.other->FilterOptions());
                EXPECT_EQ(t.catalog->FilterOptions().cities, std::vector<std::string>{"Nairobi"});
                EXPECT_FALSE(t.catalog->IsLoadingFilters());
            }),
        Outcome("adopting a loading catalog stops it and loads again with its filters",
                [](auto& t) {
                    t.ServeFood(100ms);
                    SignIn();
                    DataCatalog& other = t.MakeOther();
                    other.source = t.api;
                    other.filters.country = "CA";
                    other.Reload();
                    // Its request is on the server when it is adopted.
                    const std::size_t sent = t.server.ReceivedCount();
                    ASSERT_TRUE(t.StepUntil([&t, sent] { return t.server.ReceivedCount() > sent; }));
                    t.catalog->AdoptFrom(&other);
                    EXPECT_FALSE(other.IsLoading());
                    EXPECT_TRUE(t.catalog->IsLoading());
                })
            .Sets(FoodIds)
            .Status("Loaded from API.")
            .Events(TwoChanged)
            .Requests(2)
            .Also([](auto& t) {
                t.StepFor(150ms);
                // The stopped load's reply never reaches the other catalog.
                EXPECT_TRUE(t.other->Datasets().empty());
                EXPECT_EQ(t.otherEvents, OneChanged);
                EXPECT_EQ(t.server.Received().back().query, "country=CA&period=month");
            }),
        Outcome("clearing the session drops data, options and cache, then raises both events",
                [](auto& t) {
                    t.ServeFood();
                    SignIn();
                    t.catalog->source = t.api;
                    t.catalog->Reload();
                    ASSERT_TRUE(t.StepUntil([&t] { return !t.catalog->IsLoading(); }));
                    ASSERT_FALSE(t.api->LoadAll(nullptr).empty());
                    t.catalog->ClearSessionData();
                })
            .Events({"Changed", "Changed", "Changed", "FilterOptionsChanged"})
            .Requests(1)
            .Also([](auto& t) {
                EXPECT_EQ(t.catalog->FilterOptions(), FilterOptions::Empty());
                EXPECT_TRUE(t.api->LoadAll(nullptr).empty());
            }),
    };

    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh catalog and session per case.
        ApiAuthSession::ResetForTests();
        events.clear();
        otherEvents.clear();
        other = nullptr;
        subscriptions.clear();
        catalog = &Engine::SceneObject::Create("Services").AddComponent<DataCatalog>();
        Journal(*catalog, events);
        Step();
        const std::size_t before = server.ReceivedCount();

        c.act(*this);
        if (c.waits) {
            EXPECT_TRUE(StepUntil([this] { return !catalog->IsLoading(); }));
        }

        EXPECT_EQ(Ids(catalog->Datasets()), c.ids());
        EXPECT_EQ(catalog->StatusMessage(), c.status);
        EXPECT_EQ(catalog->LastError(), c.lastError);
        EXPECT_EQ(catalog->IsLoading(), c.loading);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(server.ReceivedCount() - before, c.requests);
        if (c.also) c.also(*this);

        catalog->StopLoads();
        if (other) other->StopLoads();
    }
}

TEST_F(DataCatalogTest, SecondReloadMidLoadNeverShowsTheStaleReply) {
    SignIn();
    // The first query's reply comes late and names other sets than the second's.
    server.Reply("GET", FoodPath, [](const TestSupport::ReceivedRequest& request) {
        ScriptedReply reply = Reply(200, FoodJson());
        if (request.query.find("country=OLD") != std::string::npos) {
            reply.body = TestSupport::Fixture("food-security/two-countries.json");
            reply.delay = 150ms;
        }
        return reply;
    });
    catalog->source = api;
    DataQueryFilters first;
    first.country = "OLD";
    catalog->SetFilters(first);
    ASSERT_TRUE(StepUntil([this] { return server.ReceivedCount() == 1; }));
    DataQueryFilters second;
    second.country = "NEW";
    catalog->SetFilters(second);

    ASSERT_TRUE(StepUntil([this] { return !catalog->IsLoading(); }));
    const std::vector<std::string> fresh = Ids(catalog->Datasets());
    EXPECT_EQ(fresh, FoodIds());
    const std::vector<DataSetPtr> shown = catalog->Datasets();
    StepFor(250ms);

    EXPECT_EQ(server.ReceivedCount(), 2u);
    EXPECT_EQ(catalog->Datasets(), shown);
    EXPECT_EQ(catalog->StatusMessage(), "Loaded from API.");
    // Start and end of the second load, the start of the first: never the first's end.
    EXPECT_EQ(events, (std::vector<std::string>{"Changed", "Changed", "Changed"}));
    for (const auto& data : catalog->Datasets()) EXPECT_EQ(data->GetExtra("country"), "NEW") << data->id;
}

TEST_F(DataCatalogTest, DisablingDuringLoadsStopsBothQuietly) {
    SignIn();
    ServeFood(100ms);
    server.Reply("GET", "/api/v1/filters", Reply(200, R"({"countries": ["CA"]})", 100ms));
    catalog->source = api;
    catalog->Reload();
    catalog->RefreshFilterOptions({});
    ASSERT_TRUE(catalog->IsLoading());
    ASSERT_TRUE(catalog->IsLoadingFilters());
    events.clear();

    catalog->SetEnabled(false);
    StepFor(200ms);

    EXPECT_FALSE(catalog->IsLoading());
    EXPECT_FALSE(catalog->IsLoadingFilters());
    EXPECT_TRUE(catalog->Datasets().empty());
    EXPECT_EQ(catalog->FilterOptions(), FilterOptions::Empty());
    EXPECT_EQ(catalog->StatusMessage(), "Loading API data...");
    EXPECT_TRUE(events.empty());
}

TEST_F(DataCatalogTest, LoadsByItselfBeforeTheFirstFrameOnlyWithPrimarySourceAndSession) {
    ServeFood();
    SignIn();
    DataCatalog& additionalOnly = Engine::SceneObject::Create("Additional").AddComponent<DataCatalog>();
    additionalOnly.additionalSources = {api};
    DataCatalog& own = Engine::SceneObject::Create("Own").AddComponent<DataCatalog>();
    own.source = api;
    Step();
    EXPECT_FALSE(additionalOnly.IsLoading());
    EXPECT_TRUE(own.IsLoading());
    ASSERT_TRUE(StepUntil([&own] { return !own.IsLoading(); }));
    EXPECT_EQ(Ids(own.Datasets()), FoodIds());
    EXPECT_TRUE(additionalOnly.Datasets().empty());
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

// A menu's catalog promoted before its first frame (a scene loaded while signed in): the catalog that
// takes it over loads at once, neither of them loads again at its first frame, and one request goes.
TEST_F(DataCatalogTest, AdoptingACatalogWhoseFirstLoadIsStillToComeLoadsAtOnceAndOnlyOnce) {
    ServeFood(50ms);
    SignIn();
    DataCatalog& menu = Engine::SceneObject::Create("Menu").AddComponent<DataCatalog>();
    menu.source = api;
    EXPECT_TRUE(menu.AwaitsFirstLoad());
    DataCatalog& promoted = Engine::SceneObject::Create("Stage").AddComponent<DataCatalog>();
    promoted.AdoptFrom(&menu);
    EXPECT_TRUE(promoted.IsLoading()) << "before the first frame";
    EXPECT_EQ(promoted.StatusMessage(), "Loading API data...");
    EXPECT_FALSE(menu.AwaitsFirstLoad());
    EXPECT_FALSE(promoted.AwaitsFirstLoad()) << "its load is under way";

    Step();
    EXPECT_FALSE(menu.IsLoading());
    ASSERT_TRUE(StepUntil([&promoted] { return !promoted.IsLoading(); }));
    EXPECT_EQ(Ids(promoted.Datasets()), FoodIds());
    EXPECT_EQ(promoted.StatusMessage(), "Loaded from API.");
    EXPECT_EQ(server.ReceivedCount(), 1u) << "the load begun at the adoption was not restarted";

    // Signed out, nothing awaits a first load and adopting loads nothing.
    ApiAuthSession::ResetForTests();
    DataCatalog& signedOut = Engine::SceneObject::Create("Menu 2").AddComponent<DataCatalog>();
    signedOut.source = api;
    EXPECT_FALSE(signedOut.AwaitsFirstLoad());
    DataCatalog& adopter = Engine::SceneObject::Create("Stage 2").AddComponent<DataCatalog>();
    adopter.AdoptFrom(&signedOut);
    EXPECT_FALSE(adopter.IsLoading());
}

TEST_F(DataCatalogTest, FilterOptionsGetTheDefaultGroupingAndErrorsAreDropped) {
    catalog->source = api;
    // Signed out: nothing, not even an event.
    catalog->RefreshFilterOptions({});
    EXPECT_TRUE(events.empty());

    SignIn();
    server.Reply("GET", "/api/v1/filters", Reply(200, R"({"cities": ["Toronto"], "group_by_options": []})"));
    catalog->RefreshFilterOptions({});
    EXPECT_TRUE(catalog->IsLoadingFilters());
    ASSERT_TRUE(StepUntil([this] { return !catalog->IsLoadingFilters(); }));
    EXPECT_EQ(catalog->FilterOptions().cities, std::vector<std::string>{"Toronto"});
    EXPECT_EQ(catalog->FilterOptions().group_by_options, DataQueryFilters::GroupByOptions());
    EXPECT_EQ(events, std::vector<std::string>{"FilterOptionsChanged"});

    server.Reply("GET", "/api/v1/filters", Reply(200, "not json"));
    catalog->RefreshFilterOptions({});
    ASSERT_TRUE(StepUntil([this] { return !catalog->IsLoadingFilters(); }));
    EXPECT_EQ(catalog->FilterOptions(), FilterOptions::Empty());
    EXPECT_EQ(catalog->LastError(), std::nullopt);

    // Without an HTTP source the empty options arrive inside the call.
    events.clear();
    catalog->source = &NewListSource("A", {});
    catalog->RefreshFilterOptions({});
    EXPECT_EQ(events, std::vector<std::string>{"FilterOptionsChanged"});
    EXPECT_FALSE(catalog->IsLoadingFilters());
}

TEST_F(DataCatalogTest, ARestartedFilterRefreshDropsTheStoppedOnesReplyAndClearsTheFlag) {
    SignIn();
    catalog->source = api;
    server.Reply("GET", "/api/v1/filters", [](const TestSupport::ReceivedRequest& request) {
        if (request.query.find("country=OLD") != std::string::npos) {
            return Reply(200, R"({"cities": ["Old"]})", 150ms);
        }
        return Reply(200, R"({"cities": ["New"]})");
    });
    std::vector<bool> loadingWhenRaised;
    catalog->FilterOptionsChanged()
        .Subscribe([this, &loadingWhenRaised] { loadingWhenRaised.push_back(catalog->IsLoadingFilters()); })
        .Detach();

    DataQueryFilters stale;
    stale.country = "OLD";
    catalog->RefreshFilterOptions(stale);
    ASSERT_TRUE(StepUntil([this] { return server.ReceivedCount() == 1; }));
    catalog->RefreshFilterOptions({});
    ASSERT_TRUE(StepUntil([this] { return !catalog->IsLoadingFilters(); }));
    StepFor(250ms);
    EXPECT_EQ(catalog->FilterOptions().cities, std::vector<std::string>{"New"});
    EXPECT_EQ(events, std::vector<std::string>{"FilterOptionsChanged"});

    // A refresh stopped for one that finds no HTTP source leaves no busy flag behind.
    catalog->RefreshFilterOptions(stale);
    ASSERT_TRUE(catalog->IsLoadingFilters());
    catalog->source = &NewListSource("A", {});
    catalog->RefreshFilterOptions({});
    EXPECT_FALSE(catalog->IsLoadingFilters());
    EXPECT_EQ(loadingWhenRaised, (std::vector<bool>{false, false}));
    EXPECT_EQ(catalog->FilterOptions(), FilterOptions::Empty());
}

TEST_F(DataCatalogTest, QueryWithoutHttpSourceReportsAndLeavesTheCatalogAlone) {
    catalog->source = &NewListSource("A", {MakeSet("a1")});
    catalog->Reload();
    events.clear();
    std::vector<std::string> calls;
    auto& host = services->AddComponent<RoutineHost>();
    host.StartRoutine(catalog->QueryAsync(
        {}, [&calls](const std::vector<DataSetPtr>& sets) { calls.push_back("complete " + std::to_string(sets.size())); },
        [&calls](const std::string& error) { calls.push_back("error " + error); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"error No API data source is available.", "complete 0"}));
    EXPECT_EQ(Ids(catalog->Datasets()), std::vector<std::string>{"a1"});
    EXPECT_TRUE(events.empty());
}

TEST_F(DataCatalogTest, PictographsAndLookUps) {
    Engine::SceneObject& flag = Engine::SceneObject::Create("Flag");
    Engine::SceneObject& drop = Engine::SceneObject::Create("Drop");
    catalog->pictographs = {{"food-security-geography", nullptr}, {"FOOD-SECURITY-GEOGRAPHY", &flag}, {"x", &drop}};
    EXPECT_EQ(catalog->PictographFor(""), nullptr);
    EXPECT_EQ(catalog->PictographFor("Food-Security-Geography"), &flag);
    EXPECT_EQ(catalog->PictographFor("nothing"), nullptr);

    // The merge stamps the template, and clears a stale one.
    DataSetPtr stale = MakeSet("other");
    stale->pictographTemplate.Reset(&drop);
    catalog->source = &NewListSource("A", {MakeSet("food-security-geography"), stale});
    catalog->Reload();
    EXPECT_EQ(catalog->FindById("FOOD-security-geography")->pictographTemplate.Get(), &flag);
    EXPECT_EQ(stale->pictographTemplate.Get(), nullptr);
    EXPECT_EQ(catalog->FindById(""), nullptr);
    EXPECT_EQ(catalog->FindById("missing"), nullptr);
    EXPECT_EQ(catalog->FindApiSource(), nullptr);
    catalog->AddSource(api);
    catalog->AddSource(api);
    EXPECT_EQ(catalog->AdditionalSources().size(), 1u);
    EXPECT_EQ(catalog->FindApiSource(), api);
}

}  // namespace
