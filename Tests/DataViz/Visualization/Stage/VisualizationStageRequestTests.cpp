#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Visualization/Views/BarChartView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Fixture.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/StepFrames.h"

namespace {

using DataViz::Data::DataQueryFilters;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Visualization::VisualizationKind;
using DataViz::Visualization::VisualizationStage;
using Strings = std::vector<std::string>;

constexpr const char* FoodPath = "/api/v1/food-security/summary";

DataQueryFilters InCountry(const std::string& country, std::optional<std::string> drilldownBy = std::nullopt) {
    DataQueryFilters filters;
    filters.dataType = "food-security";
    filters.country = country;
    filters.drilldownBy = std::move(drilldownBy);
    return filters;
}

// Requests against data that is there at once (a source read in the same call).
class StageRequestTest : public StageTesting::StageFixture {
protected:
    StageRequestTest() {
        LoadStageScene(&source);
        Step();
    }

    std::string LoadingText() const { return stage->loadingLabel->text; }

    CatalogTesting::ListSource& source = CatalogTesting::CatalogFixture::NewListSource(
        "Sets", {VisualizationTesting::MakeSet("food-security-trends", "Food trends", {}, {4}),
                 VisualizationTesting::MakeSet("food-security-geography", "Food by place", {}, {3})});
};

TEST_F(StageRequestTest, ARequestShowsItsViewUnderTheHeaderInsteadOfThePlaceholder) {
    ASSERT_TRUE(stage->spawnPlaceholder->IsActiveSelf());
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    EXPECT_FALSE(stage->IsRequestRunning()) << "the data was there at once";

    auto* view = dynamic_cast<DataViz::Visualization::Views::BarChartView*>(Host().CurrentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform().GetParent(), &stage->GetTransform());
    EXPECT_EQ(Host().CurrentDataSet()->id, "food-security-trends");
    EXPECT_FALSE(stage->spawnPlaceholder->IsActiveSelf());
    EXPECT_FALSE(stage->loadingIndicator->IsActiveSelf());
    ASSERT_NE(stage->ActiveHeader(), nullptr);
    EXPECT_TRUE(stage->ActiveHeader()->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(stage->ActiveHeader()->title->text, "Food trends");
    EXPECT_EQ(stage->ActiveHeader()->GetName(), "VizHeader");

    // Null filters queue an empty record carrying the live dimension.
    EXPECT_TRUE(stage->HasQueuedFilters());
    EXPECT_EQ(stage->QueuedFilters().drilldownBy, "");
    EXPECT_EQ(stage->ActiveDrilldownBy(), "");
    EXPECT_EQ(stage->QueuedDataId(), "food-security-trends");
    EXPECT_EQ(stage->QueuedKind(), VisualizationKind::Bar);
    EXPECT_EQ(stage->FindConfig(VisualizationKind::Table), &table);
    EXPECT_EQ(stage->FindConfig(VisualizationKind::Funnel), nullptr);

    // The next request replaces the view.
    stage->SubmitRequest(nullptr, "food-security-geography", VisualizationKind::Table);
    EXPECT_NE(dynamic_cast<DataViz::Visualization::Views::TableView*>(Host().CurrentView()), nullptr);
    EXPECT_TRUE(view->GetSceneObject().IsDestroyRequested());
    Step();
    EXPECT_TRUE(log.Exceptions().empty());
}

// The dimension chosen in the drill-down panel outlives requests until the presentation is cleared.
TEST_F(StageRequestTest, TheLiveDrilldownDimensionWinsOverARequestsOwn) {
    EXPECT_EQ(stage->ActiveDrilldownBy(), std::nullopt);
    const DataQueryFilters byGender = InCountry("Kenya", "gender");
    stage->SubmitRequest(&byGender, "food-security-trends", VisualizationKind::Bar);
    EXPECT_EQ(stage->ActiveDrilldownBy(), "gender") << "the first request brings its dimension";

    stage->SetDrilldownBy("city");
    EXPECT_EQ(stage->QueuedFilters().drilldownBy, "city");
    stage->SubmitRequest(&byGender, "food-security-trends", VisualizationKind::Bar);
    EXPECT_EQ(stage->QueuedFilters().drilldownBy, "city");
    EXPECT_EQ(stage->QueuedFilters().country, "Kenya") << "a private copy of the filters";
    EXPECT_EQ(byGender.drilldownBy, "gender") << "the caller's record is left alone";
    stage->SetDrilldownBy(std::nullopt);
    EXPECT_EQ(stage->ActiveDrilldownBy(), "");

    stage->ClearPresentation();
    EXPECT_EQ(stage->ActiveDrilldownBy(), std::nullopt);
    EXPECT_FALSE(stage->HasQueuedFilters());
    EXPECT_EQ(stage->QueuedDataId(), "");
    EXPECT_EQ(stage->QueuedKind(), VisualizationKind::Line);
    const DataQueryFilters none = InCountry("Kenya");
    stage->SubmitRequest(&none, "food-security-trends", VisualizationKind::Bar);
    EXPECT_EQ(stage->ActiveDrilldownBy(), "") << "a request without a dimension sets the details";
}

// The failure texts: a catalog at rest never tells the user "Loaded from API." over the host's own
// failure, and without a catalog or a playground the request still ends in words.
TEST_F(StageRequestTest, AFailedSelectionSaysSo) {
    const struct {
        const char* dataId;
        VisualizationKind kind;
    } cases[] = {
        {"no-such-set", VisualizationKind::Bar},
        {"food-security-trends", VisualizationKind::Funnel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataId);
        stage->SubmitRequest(nullptr, c.dataId, c.kind);
        EXPECT_TRUE(Host().IsLoading());
        EXPECT_EQ(Host().CurrentView(), nullptr);
        EXPECT_TRUE(stage->loadingIndicator->IsActiveSelf());
        EXPECT_EQ(LoadingText(), "Unable to load data");
        EXPECT_FALSE(stage->spawnPlaceholder->IsActiveSelf());
    }
}

TEST_F(StageRequestTest, ARequestWithoutAHostEndsAtOnce) {
    VisualizationStage& bare = *stage;
    bare.UnbindHost();
    bare.SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    EXPECT_FALSE(bare.IsRequestRunning());
    EXPECT_EQ(bare.ResolveLoadingMessage(), "Loading...");
}

TEST_F(StageRequestTest, ClearingAnyNumberOfTimesEmptiesTheStage) {
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    ASSERT_NE(Host().CurrentView(), nullptr);
    for (int round = 0; round < 2; ++round) {
        stage->ClearPresentation();
        EXPECT_EQ(Host().CurrentView(), nullptr);
        EXPECT_TRUE(Catalog().Datasets().empty());
        EXPECT_TRUE(stage->spawnPlaceholder->IsActiveSelf());
        EXPECT_FALSE(stage->loadingIndicator->IsActiveSelf());
        EXPECT_FALSE(stage->ActiveHeader()->GetSceneObject().IsActiveSelf());
        EXPECT_FALSE(stage->Drilldown()->IsOpen());
    }
}

// Loads that take frames, from a real server on this machine.
class StageLoadTest : public StageTesting::StageFixture {
protected:
    StageLoadTest() {
        server.Reply("GET", FoodPath, [this](const TestSupport::ReceivedRequest&) {
            return TestSupport::ScriptedReply::Of(status, body, delay);
        });
        api = &CatalogTesting::CatalogFixture::NewApiSource("Api", server);
        ApiAuthSession::SetSession("test-token", "bearer", 3600);
        LoadStageScene(api);
        Step();
    }

    static bool StepUntil(const std::function<bool()>& condition) {
        return TestSupport::StepFramesUntil(condition, std::chrono::seconds(20));
    }
    std::string LoadingText() const { return stage->loadingLabel->text; }
    std::vector<std::string> Queries() const {
        Strings queries;
        for (const auto& request : server.Received()) queries.push_back(request.query);
        return queries;
    }

    TestSupport::LocalHttpServer server;
    DataViz::Data::Sources::ApiDataSource* api = nullptr;
    int status = 200;
    std::string body = TestSupport::Fixture("food-security/summary.json");
    std::chrono::milliseconds delay{150};
};

// While the catalog loads the stage shows the loading indicator; presses of Go meanwhile keep one
// slot: the first request finishes, then the latest one runs in the same frame.
TEST_F(StageLoadTest, RequestsQueueInOneSlotWhileTheCatalogLoads) {
    std::vector<std::string> shown;
    auto recording = Host().Changed().Subscribe([this, &shown] {
        if (Host().CurrentView() != nullptr) shown.push_back(std::string(Host().CurrentConfig()->DisplayName()));
    });
    const DataQueryFilters kenya = InCountry("Kenya");
    const DataQueryFilters uganda = InCountry("Uganda");
    const DataQueryFilters tanzania = InCountry("Tanzania");
    stage->SubmitRequest(&kenya, "food-security-trends", VisualizationKind::Bar);
    ASSERT_TRUE(stage->IsRequestRunning());
    EXPECT_TRUE(stage->loadingIndicator->IsActiveSelf());
    EXPECT_EQ(LoadingText(), "Loading API data...");
    EXPECT_FALSE(stage->spawnPlaceholder->IsActiveSelf());
    Step();
    stage->SubmitRequest(&uganda, "food-security-geography", VisualizationKind::Pie);
    stage->SubmitRequest(&tanzania, "food-security-geography", VisualizationKind::Table);

    ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning(); }));
    EXPECT_EQ(shown, (Strings{"Bar Chart", "Table"})) << "the middle press was replaced";
    const Strings queries = Queries();
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_NE(queries[0].find("country=Kenya"), std::string::npos) << queries[0];
    EXPECT_NE(queries[1].find("country=Tanzania"), std::string::npos) << queries[1];
    EXPECT_EQ(Host().CurrentDataSet()->id, "food-security-geography");
    EXPECT_FALSE(stage->loadingIndicator->IsActiveSelf());
    EXPECT_TRUE(log.Exceptions().empty());
}

// A load that succeeded but holds no set of the asked id: the host's failure shows, not the
// catalog's "Loaded from API.".
TEST_F(StageLoadTest, AnIdleCatalogsStatusNeverReadsAsSuccessOverAFailure) {
    stage->SubmitRequest(nullptr, "citizen-reporter-trends", VisualizationKind::Bar);
    ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning(); }));
    ASSERT_EQ(Catalog().StatusMessage(), "Loaded from API.");
    EXPECT_EQ(LoadingText(), "Unable to load data");
    EXPECT_EQ(stage->ResolveLoadingMessage(), "Unable to load data");
}

TEST_F(StageLoadTest, AServersErrorIsWhatTheStageSays) {
    status = 500;
    body = R"({"detail": "Database down."})";
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning(); }));
    ASSERT_TRUE(Catalog().LastError().has_value());
    EXPECT_EQ(LoadingText(), *Catalog().LastError());
    EXPECT_NE(LoadingText().find("Database down."), std::string::npos) << LoadingText();
}

// A catalog switched off in the middle of a load keeps "Loading API data..." as its status although
// it no longer loads; that must not stay on the stage for good.
TEST_F(StageLoadTest, ACatalogStoppedMidLoadDoesNotLeaveTheStageLoading) {
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    Step();
    Catalog().SetEnabled(false);
    ASSERT_FALSE(Catalog().IsLoading());
    ASSERT_EQ(Catalog().StatusMessage(), "Loading API data...");
    ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning(); }));
    EXPECT_EQ(LoadingText(), "Unable to load data");
}

// Disabling the stage stops its request: nothing of it touches the host while disabled, and after
// enabling again a new request runs as the only one.
TEST_F(StageLoadTest, DisablingTheStageStopsItsRequest) {
    delay = std::chrono::milliseconds(400);
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    Step();
    stage->SetEnabled(false);
    EXPECT_FALSE(stage->IsRequestRunning());
    EXPECT_FALSE(stage->loadingIndicator->IsActiveSelf());
    Host().SetLoadingMessage("Paused");
    Step(3);
    EXPECT_EQ(Host().LoadingMessage(), "Paused") << "no routine of the stage runs on";

    // The playground shows the data when it comes; the stage fits it once it is back.
    ASSERT_TRUE(StepUntil([this] { return Host().CurrentView() != nullptr; }));
    EXPECT_EQ(Host().CurrentView()->GetTransform().GetLocalScale(), Engine::Vector3::One) << "not fitted while disabled";
    stage->SetEnabled(true);
    EXPECT_LT(Host().CurrentView()->GetTransform().GetLocalScale().x, 0.9f);
    EXPECT_FALSE(stage->spawnPlaceholder->IsActiveSelf());

    delay = std::chrono::milliseconds(0);
    const DataQueryFilters kenya = InCountry("Kenya");
    stage->SubmitRequest(&kenya, "food-security-geography", VisualizationKind::Table);
    ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning(); }));
    EXPECT_EQ(Host().CurrentConfig(), &table);
}

// The session's end, by expiry noticed in the stage's frame or by signing out, stops the request,
// empties the queue and the catalog and shows the placeholder.
TEST_F(StageLoadTest, TheSessionsEndClearsTheStage) {
    stage->SetDrilldownBy("city");
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    Step();
    ASSERT_TRUE(stage->IsRequestRunning());
    ApiAuthSession::SetSession("short-token", "bearer", 5);
    Step();
    EXPECT_FALSE(ApiAuthSession::HasStoredToken()) << "the stage noticed the expiry";
    EXPECT_FALSE(stage->IsRequestRunning());
    EXPECT_FALSE(stage->HasQueuedFilters());
    EXPECT_EQ(stage->ActiveDrilldownBy(), std::nullopt);
    EXPECT_TRUE(Catalog().Datasets().empty());
    EXPECT_FALSE(Catalog().IsLoading());
    EXPECT_EQ(Host().CurrentView(), nullptr);
    EXPECT_FALSE(Host().IsLoading());
    EXPECT_TRUE(stage->spawnPlaceholder->IsActiveSelf());
    EXPECT_FALSE(stage->loadingIndicator->IsActiveSelf());
    TestSupport::StepFramesFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Host().CurrentView(), nullptr) << "the stopped load shows nothing";

    ApiAuthSession::SetSession("test-token", "bearer", 3600);
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    ASSERT_TRUE(StepUntil([this] { return Host().CurrentView() != nullptr; }));
    ApiAuthSession::Clear("Signed out.");
    EXPECT_EQ(Host().CurrentView(), nullptr);
    EXPECT_TRUE(stage->spawnPlaceholder->IsActiveSelf());
}

}  // namespace
