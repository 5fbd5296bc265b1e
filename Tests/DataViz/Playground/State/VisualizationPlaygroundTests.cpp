#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Api/DataSourceBase.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Routines/Waits.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "Tests/DataViz/Visualization/Views/StandInView.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Data::DataQueryFilters;
using DataViz::Data::DataSetPtr;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::DataCatalog;
using DataViz::Data::Sources::DataSourceBase;
using DataViz::Playground::VisualizationPlayground;
using VisualizationTesting::MakeSet;

// A source that, when async, loads over frames and answers once a test opens it, as the HTTP
// source answers once its reply has come; otherwise it answers at once.
class GatedSource : public DataSourceBase {
public:
    std::vector<DataSetPtr> sets;
    bool async = true;
    bool open = false;

    bool IsAsync() const override { return async; }
    std::vector<DataSetPtr> LoadAll(const DataQueryFilters*) override { return sets; }
    Engine::Routine LoadAllAsync(std::optional<DataQueryFilters>, DataSetsCallback onComplete, ErrorCallback) override {
        while (!open) co_await Engine::NextFrame();
        if (onComplete) onComplete(sets);
    }
};

class VisualizationPlaygroundTest : public TestSupport::RuntimeFixture {
public:
    VisualizationPlaygroundTest() {
        ApiAuthSession::ResetForTests();
        bars.SetIdentity("Bars");
        moreBars.SetIdentity("More bars");
        lines.SetIdentity("Lines");
        source.sets = {geography, trends, citizens};
        host.catalog = &catalog;
        host.configs = {nullptr, &lines, &bars, &moreBars};
        playground.SetHost(&host);
        subscription = host.Changed().Subscribe([this] { ++changes; });
    }
    ~VisualizationPlaygroundTest() override { ApiAuthSession::ResetForTests(); }

    // Loads the source's sets now (a synchronous load raises the catalog's Changed once).
    void LoadNow() {
        source.async = false;
        catalog.SetSource(&source);
        Step();
        ASSERT_FALSE(catalog.IsLoading());
    }
    // Starts a load that ends once the source is opened, as a signed-in request does.
    void StartLoading() {
        ApiAuthSession::SetSession("test-token", "bearer", 3600);
        catalog.SetSource(&source);
        ASSERT_TRUE(catalog.IsLoading());
    }
    void FinishLoading() {
        source.open = true;
        Step(2);
        ASSERT_FALSE(catalog.IsLoading());
    }

    std::string ShownId() const { return host.CurrentDataSet() ? host.CurrentDataSet()->id : "(none)"; }

    VisualizationTesting::StandInViews standIns{VisualizationKind::Bar, VisualizationKind::Line};
    BarChartConfig bars;
    BarChartConfig moreBars;
    LineChartConfig lines;
    GatedSource& source = Engine::AssetRegistry::Create<GatedSource>("Gated");
    DataSetPtr geography = MakeSet("food-security-geography", "Food by country");
    DataSetPtr trends = MakeSet("food-security-trends", "Food over time");
    DataSetPtr citizens = MakeSet("citizen-reporter-geography", "Reports by country");
    // An unavailable view labels its reason with the style's 3D text.
    DataViz::Visualization::ChartStyle& style = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
    Engine::SceneObject& services = Engine::SceneObject::Create("VisualizationServices");
    DataCatalog& catalog = services.AddComponent<DataCatalog>();
    VisualizationHost& host = services.AddComponent<VisualizationHost>();
    VisualizationPlayground& playground = services.AddComponent<VisualizationPlayground>();
    int changes = 0;
    Engine::Subscription subscription;
};

TEST_F(VisualizationPlaygroundTest, AQueuedSelectionIsShownWhenApplied) {
    LoadNow();
    playground.QueueSelection("FOOD-SECURITY-TRENDS", VisualizationKind::Line);
    EXPECT_EQ(changes, 0) << "queueing applies nothing";
    playground.ApplyPending();
    EXPECT_EQ(host.CurrentDataSet(), trends);
    EXPECT_EQ(host.CurrentConfig(), &lines);
    EXPECT_NE(dynamic_cast<VisualizationTesting::StandInView*>(host.CurrentView()), nullptr);
    EXPECT_EQ(playground.DataSetIndex(), 1);
    EXPECT_EQ(playground.VisualizationIndex(), 1);
    EXPECT_EQ(changes, 1);

    playground.ApplyPending();
    EXPECT_EQ(changes, 1) << "applied once, then nothing is pending";
}

TEST_F(VisualizationPlaygroundTest, TheFirstConfigurationOfTheKindIsUsed) {
    LoadNow();
    playground.QueueSelection("citizen-reporter-geography", VisualizationKind::Bar);
    playground.ApplyPending();
    EXPECT_EQ(host.CurrentConfig(), &bars);
    EXPECT_EQ(playground.VisualizationIndex(), 2);
    EXPECT_EQ(playground.DataSetIndex(), 2);
}

TEST_F(VisualizationPlaygroundTest, AnUnknownIdFallsBackToItsHooksDefaultDataSet) {
    LoadNow();
    playground.dataSetIndex = 2;
    playground.QueueSelection("food-security-by-region", VisualizationKind::Bar);
    playground.ApplyPending();
    EXPECT_EQ(host.CurrentDataSet(), geography);
    EXPECT_EQ(playground.DataSetIndex(), 0);
}

TEST_F(VisualizationPlaygroundTest, ASelectionThatCannotBeShownIsDroppedWithAMessage) {
    const struct {
        const char* name;
        const char* dataId;
        VisualizationKind kind;
        bool withCatalog;
    } cases[] = {
        {"no such data set, nor a hook owning the id", "rainfall", VisualizationKind::Bar, true},
        {"the owning hook's default set is not loaded", "climate-events-by-type", VisualizationKind::Bar, true},
        {"no configuration of the kind", "food-security-trends", VisualizationKind::Pie, true},
        {"no catalog", "food-security-trends", VisualizationKind::Bar, false},
    };
    ASSERT_NE(DataViz::Data::Sources::ApiHookRegistry::FindByDatasetId("climate-events-by-type"), nullptr);
    LoadNow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playground.QueueSelection("food-security-geography", VisualizationKind::Bar);
        playground.ApplyPending();
        ASSERT_EQ(host.CurrentDataSet(), geography);
        host.catalog = c.withCatalog ? &catalog : nullptr;

        playground.QueueSelection(c.dataId, c.kind);
        const int before = changes;
        playground.ApplyPending();
        EXPECT_TRUE(host.IsLoading());
        EXPECT_EQ(host.LoadingMessage(), "Unable to load data");
        EXPECT_EQ(host.CurrentView(), nullptr);
        EXPECT_EQ(host.CurrentDataSet(), geography) << "the rejected choice is not shown";
        EXPECT_EQ(changes, before + 1);

        playground.ApplyPending();
        EXPECT_EQ(changes, before + 1) << "the selection was dropped";
        host.catalog = &catalog;
    }
}

TEST_F(VisualizationPlaygroundTest, ASelectionWaitsForTheCatalogsLoad) {
    StartLoading();
    playground.QueueSelection("food-security-geography", VisualizationKind::Bar);
    playground.QueueSelection("food-security-trends", VisualizationKind::Line);
    playground.ApplyPending();
    catalog.Reload();  // raises Changed while still loading
    Step(3);
    EXPECT_EQ(changes, 0) << "pending while the catalog loads";
    EXPECT_EQ(host.CurrentDataSet(), nullptr);

    FinishLoading();
    EXPECT_EQ(changes, 1) << "applied by the catalog's Changed at the end of its load";
    EXPECT_EQ(host.CurrentDataSet(), trends) << "only the newer selection";
    EXPECT_EQ(host.CurrentConfig(), &lines);
    playground.ApplyPending();
    EXPECT_EQ(changes, 1) << "the stage's later call finds nothing pending";
}

TEST_F(VisualizationPlaygroundTest, AnOverrideIsShownEvenWhileTheCatalogLoads) {
    StartLoading();
    playground.dataSetIndex = 2;
    DataSetPtr drilldown = MakeSet("drilldown-by-gender", "By gender");
    playground.QueueSelection("food-security-trends", VisualizationKind::Bar, drilldown);
    playground.ApplyPending();
    EXPECT_EQ(host.CurrentDataSet(), drilldown);
    EXPECT_EQ(host.CurrentConfig(), &bars);
    EXPECT_EQ(playground.DataSetIndex(), 2) << "a set the catalog does not hold keeps the position";
    EXPECT_EQ(changes, 1);

    FinishLoading();
    EXPECT_EQ(changes, 1) << "nothing left to apply";
    EXPECT_EQ(host.CurrentDataSet(), drilldown);
}

TEST_F(VisualizationPlaygroundTest, TheCatalogsChangeAppliesOnlyAPendingSelectionWhileEnabled) {
    LoadNow();
    catalog.Reload();
    EXPECT_EQ(changes, 0) << "nothing pending";

    playground.SetEnabled(false);
    playground.QueueSelection("food-security-trends", VisualizationKind::Line);
    catalog.Reload();
    EXPECT_EQ(changes, 0) << "disabled";

    playground.SetEnabled(true);
    catalog.Reload();
    EXPECT_EQ(host.CurrentDataSet(), trends);
    EXPECT_EQ(changes, 1);
}

TEST_F(VisualizationPlaygroundTest, SetHostMovesTheSubscriptionToTheNewHostsCatalog) {
    LoadNow();
    auto& otherServices = Engine::SceneObject::Create("Other");
    auto& otherCatalog = otherServices.AddComponent<DataCatalog>();
    auto& other = otherServices.AddComponent<VisualizationHost>();
    other.catalog = &otherCatalog;
    other.configs = {&bars};
    int otherChanges = 0;
    auto watch = other.Changed().Subscribe([&otherChanges] { ++otherChanges; });

    playground.SetHost(&other);
    playground.SetHost(&other);
    EXPECT_EQ(playground.Host(), &other);
    playground.QueueSelection("food-security-geography", VisualizationKind::Bar);
    catalog.Reload();
    EXPECT_EQ(otherChanges, 0) << "the old host's catalog is no longer heard";
    EXPECT_EQ(changes, 0);

    otherCatalog.SetSource(&source);
    EXPECT_EQ(otherChanges, 1) << "the new host's catalog is heard";
    EXPECT_EQ(other.CurrentDataSet(), geography);
}

TEST_F(VisualizationPlaygroundTest, SelectionByPositionIsClampedToTheLists) {
    host.configs = {&bars, &lines};
    playground.Select(0, 0);
    EXPECT_EQ(changes, 0) << "nothing without data sets";

    LoadNow();
    playground.Select(-5, 99);
    EXPECT_EQ(host.CurrentDataSet(), geography);
    EXPECT_EQ(host.CurrentConfig(), &lines);
    EXPECT_EQ(playground.DataSetIndex(), 0);
    EXPECT_EQ(playground.VisualizationIndex(), 1);

    playground.SelectVisualization(-1);
    EXPECT_EQ(host.CurrentConfig(), &bars);
    EXPECT_EQ(playground.VisualizationIndex(), 0);

    playground.dataSetIndex = 7;
    playground.Apply();
    EXPECT_EQ(host.CurrentDataSet(), citizens);
    EXPECT_EQ(playground.DataSetIndex(), 2);

    host.configs.clear();
    playground.SelectDataSet(1);
    EXPECT_EQ(host.CurrentDataSet(), trends);
    EXPECT_EQ(host.CurrentConfig(), nullptr) << "no configurations: an empty stage";
    EXPECT_EQ(host.CurrentView(), nullptr);
}

TEST_F(VisualizationPlaygroundTest, SelectDataSetKeepsTheShownVisualization) {
    LoadNow();
    // Another object of the same kind and name counts as the same choice.
    BarChartConfig sameBars;
    sameBars.SetIdentity("Bars");
    host.SetDataSet(geography);
    host.SetVisualization(&sameBars);
    playground.visualizationIndex = 1;

    playground.SelectDataSet(2);
    EXPECT_EQ(host.CurrentDataSet(), citizens);
    EXPECT_EQ(host.CurrentConfig(), &bars);
    EXPECT_EQ(playground.VisualizationIndex(), 2);

    // A shown visualization the list does not hold leaves the stored position to decide.
    sameBars.SetIdentity("Other bars");
    host.SetVisualization(&sameBars);
    playground.visualizationIndex = 1;
    playground.SelectDataSet(0);
    EXPECT_EQ(host.CurrentConfig(), &lines);
    EXPECT_EQ(playground.VisualizationIndex(), 1);
}

}  // namespace
