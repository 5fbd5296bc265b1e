#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "DataViz/Visualization/Views/BarChartView.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"
#include "DataViz/Visualization/Views/FunnelChartView.h"
#include "DataViz/Visualization/Views/LineChartView.h"
#include "DataViz/Visualization/Views/PictographView.h"
#include "DataViz/Visualization/Views/PieChartView.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/DataViz/Visualization/Views/ChartViewTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"

namespace {

using namespace DataViz::Visualization;

using ViewFactoriesTest = VisualizationTesting::ChartViewTest;

// Pairs a configuration type with the view type expected from it. Both functions are static and
// have the same signatures for every pairing, so they fit the std::function fields of one case
// table.
template <typename Config, typename View>
struct Kind {
    static std::unique_ptr<VisualizationConfig> Make() { return std::make_unique<Config>(); }
    // A dynamic_cast also accepts classes derived from View, and yields false for a null view.
    static bool IsView(const Views::VisualizationBase* view) { return dynamic_cast<const View*>(view) != nullptr; }
};

TEST_F(ViewFactoriesTest, EachKindMakesItsOwnViewNamedAfterTheConfiguration) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<VisualizationConfig>()> make;
        std::function<bool(const Views::VisualizationBase*)> isView;
    } cases[] = {
        {"Line", Kind<LineChartConfig, Views::LineChartView>::Make, Kind<LineChartConfig, Views::LineChartView>::IsView},
        {"Bar", Kind<BarChartConfig, Views::BarChartView>::Make, Kind<BarChartConfig, Views::BarChartView>::IsView},
        {"Pie", Kind<PieChartConfig, Views::PieChartView>::Make, Kind<PieChartConfig, Views::PieChartView>::IsView},
        {"Funnel", Kind<FunnelChartConfig, Views::FunnelChartView>::Make, Kind<FunnelChartConfig, Views::FunnelChartView>::IsView},
        {"Pictograph", Kind<PictographConfig, Views::PictographView>::Make, Kind<PictographConfig, Views::PictographView>::IsView},
        {"Table", Kind<TableConfig, Views::TableView>::Make, Kind<TableConfig, Views::TableView>::IsView},
        {"Summary", Kind<SummaryConfig, Views::SummaryView>::Make, Kind<SummaryConfig, Views::SummaryView>::IsView},
        {"Environment", Kind<EnvironmentConfig, Views::EnvironmentView>::Make,
         Kind<EnvironmentConfig, Views::EnvironmentView>::IsView},
    };
    // Stops the build when a case is added or dropped without this number being changed too. It
    // counts the rows of this table only, so a new kind elsewhere still needs its row added by
    // hand.
    static_assert(std::size(cases) == 8, "one case per kind");
    for (const auto& c : cases) {
        const auto config = c.make();
        config->SetIdentity(std::string(c.name) + " view");
        // The stage's transform is the parent given to the new view; the check on GetParent below
        // confirms that it was used.
        Views::VisualizationBase* view = config->CreateView(&stage.GetTransform());
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_TRUE(c.isView(view)) << c.name;
        EXPECT_EQ(view->GetName(), std::string(c.name) + " view");
        EXPECT_EQ(view->GetSceneObject().GetParent(), &stage);
    }
    // Checked once after the loop, so a warning logged while creating any of the eight views fails
    // the test.
    EXPECT_TRUE(log.Warnings().empty());
}

// The table and the summary are clones of the templates the scene's stage holds, activated and
// named after the configuration; the templates themselves stay inactive.
TEST_F(ViewFactoriesTest, TheTableAndTheSummaryAreClonesOfTheStagesTemplates) {
    VisualizationTesting::StageStandIn& standIn = stageFace;
    auto table = DataViz::Scenes::TableTemplate::Author(&stage);
    auto& summary = DataViz::Scenes::SummaryTemplate::Author(&stage);
    standIn.tableTemplate = &table.view;
    standIn.summaryTemplate = &summary;
    TableConfig tableConfig;
    tableConfig.SetIdentity("Rows");
    SummaryConfig summaryConfig;
    summaryConfig.SetIdentity("Cards");

    auto* rows = dynamic_cast<Views::TableView*>(tableConfig.CreateView(&stage.GetTransform()));
    auto* cards = dynamic_cast<Views::SummaryView*>(summaryConfig.CreateView(&stage.GetTransform()));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(cards, nullptr);
    EXPECT_NE(rows, &table.view);
    EXPECT_EQ(rows->GetName(), "Rows");
    EXPECT_TRUE(rows->GetSceneObject().IsActiveSelf());
    EXPECT_NE(rows->content.Get(), table.view.content.Get()) << "the clone has its own parts";
    EXPECT_EQ(cards->GetName(), "Cards");
    EXPECT_FALSE(table.view.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(summary.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(standIn.asked, (std::vector<std::string>{"TableTemplate", "SummaryTemplate"}));
    rows->Bind(VisualizationTesting::MakeSet("food-security-trends", "Food", {}, {3}), &tableConfig);
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(ViewFactoriesTest, EveryKindIsOfferedAndTheEnvironmentOnlyWithATarget) {
    TableConfig table;
    SummaryConfig summary;
    BarChartConfig bars;
    EnvironmentConfig environment;
    // The list type is spelled out because the three pointers have different types, from which a
    // plain braced list could not deduce one element type.
    for (const VisualizationConfig* config : std::initializer_list<const VisualizationConfig*>{&table, &summary, &bars})
        EXPECT_TRUE(config->OfferInMenu()) << VisualizationKindName(config->Kind());
    EXPECT_FALSE(environment.OfferInMenu());
    // The target is a root object, neither under the stage nor handed to the configuration, so
    // OfferInMenu has to find it in the scene. The answer is worked out on each call: the same
    // configuration says no, then yes, then no again.
    auto& water = Engine::SceneObject::Create("Water").AddComponent<Spatial::WaterLevelTarget>();
    EXPECT_TRUE(environment.OfferInMenu());
    // Disabling the component is enough to withdraw the offer; its object stays in the scene.
    water.SetEnabled(false);
    EXPECT_FALSE(environment.OfferInMenu());
}

// The road the application takes: the host makes the configuration's view of its data set.
TEST_F(ViewFactoriesTest, TheHostShowsARegisteredChart) {
    auto& host = stage.AddComponent<VisualizationHost>();
    BarChartConfig bars;
    bars.SetIdentity("Bars");
    // One series of three values, which is why three children are expected at the end.
    host.SetDataSet(VisualizationTesting::MakeValues({{3, 1, 2}}));
    host.SetVisualization(&bars);
    // The host hands out the base type, so the cast checks the kind of view, and the assertion
    // covers both a missing view and a wrong one.
    const auto* view = dynamic_cast<Views::BarChartView*>(host.CurrentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Children(*view, "P", true).size(), 3u);
}

}  // namespace
