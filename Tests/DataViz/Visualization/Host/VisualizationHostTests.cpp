#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"
#include "Engine/Core/Instantiate.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/DataViz/Visualization/Views/StandInView.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Data::DataSetPtr;
using DataViz::Data::Sources::DataCatalog;
using Views::UnavailableVisualizationView;
using Views::VisualizationBase;
using VisualizationTesting::MakeSet;
using VisualizationTesting::StandInView;

// A view whose build fails, as a chart does without its chart style.
class FailingView : public Views::VisualizationBase {
protected:
    void Build() override { throw std::logic_error("no chart style"); }
};

class VisualizationHostTest : public TestSupport::RuntimeFixture {
public:
    VisualizationHostTest() {
        bar.SetIdentity("Bars");
        line.SetIdentity("Lines");
        host.configs = {&bar, &line};
        subscription = host.Changed().Subscribe([this] { ++changes; });
    }

    StandInView* ShownView() const { return dynamic_cast<StandInView*>(host.CurrentView()); }
    // The view as it is shown: a data set and the bar configuration.
    StandInView& ShowBars() {
        host.SetDataSet(data);
        host.SetVisualization(&bar);
        EXPECT_NE(ShownView(), nullptr);
        return *ShownView();
    }

    VisualizationTesting::StandInViews standIns{VisualizationKind::Bar};
    BarChartConfig bar;
    LineChartConfig line;
    DataSetPtr data = MakeSet("food-security-geography", "Food by country");
    Engine::SceneObject& stage = Engine::SceneObject::Create("Stage");
    Engine::SceneObject& services = stage.CreateChild("VisualizationServices");
    VisualizationHost& host = services.AddComponent<VisualizationHost>();
    int changes = 0;
    Engine::Subscription subscription;
};

TEST_F(VisualizationHostTest, ShowsTheConfigurationsViewBoundToTheDataSet) {
    EXPECT_EQ(host.ViewParent(), &services.GetTransform()) << "without a view parent, the host's own object";
    EXPECT_FALSE(host.HasActivePresentation());

    StandInView& view = ShowBars();
    EXPECT_EQ(view.GetSceneObject().GetParent(), &services);
    EXPECT_EQ(view.GetName(), "Bars");
    EXPECT_EQ(view.BoundData(), data);
    EXPECT_EQ(view.Config(), &bar);
    EXPECT_EQ(view.builds, 1);
    EXPECT_EQ(host.CurrentConfig(), &bar);
    EXPECT_EQ(host.CurrentDataSet(), data);
    EXPECT_FALSE(host.IsLoading());
    EXPECT_TRUE(host.HasActivePresentation());
    EXPECT_EQ(changes, 1);

    // The next view replaces it, under the view parent now set; the old one is cleared and goes
    // at the end of the frame.
    host.SetViewParent(&stage.GetTransform());
    Engine::Ref<StandInView> old(view);
    host.SetVisualization(&bar);
    EXPECT_EQ(old->clears, 2) << "once when bound, once when replaced";
    EXPECT_TRUE(old->GetSceneObject().IsDestroyRequested());
    ASSERT_NE(ShownView(), nullptr);
    EXPECT_NE(ShownView(), old.Get());
    EXPECT_EQ(ShownView()->GetSceneObject().GetParent(), &stage);
    EXPECT_EQ(changes, 2);
    Step();
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(stage.GetComponentsInChildren<VisualizationBase>().size(), 1u);
}

TEST_F(VisualizationHostTest, WithoutADataSetOrConfigurationNoViewIsMade) {
    StandInView& view = ShowBars();
    host.SetDataSet(nullptr);
    host.SetVisualization(&bar);
    EXPECT_TRUE(view.GetSceneObject().IsDestroyRequested());
    EXPECT_EQ(host.CurrentView(), nullptr);
    EXPECT_EQ(host.CurrentConfig(), &bar);
    EXPECT_EQ(changes, 2);

    host.SetDataSet(data);
    host.SetVisualization(nullptr);
    EXPECT_EQ(host.CurrentView(), nullptr);
    EXPECT_EQ(host.CurrentConfig(), nullptr);
    EXPECT_EQ(changes, 3) << "raised for an empty stage too";
    Step();
    EXPECT_EQ(stage.GetComponentsInChildren<VisualizationBase>().size(), 0u);
}

TEST_F(VisualizationHostTest, AnIncompatibleChoiceShowsItsReason) {
    const struct {
        VisualizationConfig* config;
        DataSetPtr data;
        const char* reason;
    } cases[] = {
        {&line, data, "Food by country cannot be visualized as Lines. Line charts are only available for Trends data."},
        {&bar, MakeSet("food-security-geography", "Empty", {}, {}), "Empty cannot be visualized as Bars. It has no graphable series."},
    };
    DataViz::Scenes::ChartStyleTemplate::Author(stage);
    host.SetViewParent(&stage.GetTransform());
    for (const auto& c : cases) {
        host.SetDataSet(c.data);
        host.SetVisualization(c.config);
        auto* view = dynamic_cast<UnavailableVisualizationView*>(host.CurrentView());
        ASSERT_NE(view, nullptr) << c.reason;
        EXPECT_EQ(view->Reason(), c.reason);
        const Engine::SceneObject* label = view->GetSceneObject().FindChild("UnavailableReason");
        ASSERT_NE(label, nullptr) << c.reason;
        EXPECT_EQ(label->GetComponent<Engine::WorldTextLabel>()->text, c.reason) << "word for word";
        EXPECT_EQ(view->GetName(), "Unavailable Visualization");
        EXPECT_EQ(view->GetSceneObject().GetParent(), &stage);
        EXPECT_EQ(view->GetTransform().GetLocalPosition(), Engine::Vector3::Zero);
        EXPECT_EQ(view->BoundData(), c.data) << "bound with the rejected choice";
        EXPECT_EQ(view->Config(), c.config);
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(VisualizationHostTest, AKindWithoutAViewShowsNothing) {
    const VisualizationTesting::ScopedViewFactory noTables(VisualizationKind::Table, {});
    TableConfig table;
    table.SetIdentity("Rows");
    StandInView& view = ShowBars();
    host.SetVisualization(&table);
    EXPECT_EQ(host.CurrentView(), nullptr);
    EXPECT_EQ(host.CurrentConfig(), &table);
    EXPECT_TRUE(view.GetSceneObject().IsDestroyRequested());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"VisualizationConfig 'Rows': no view is registered for Table."});
}

TEST_F(VisualizationHostTest, AViewWhoseBuildFailsStaysTheHostsToDestroy) {
    PieChartConfig pie;
    const VisualizationTesting::ScopedViewFactory failing(
        VisualizationKind::Pie, [](const VisualizationConfig& config, Engine::Transform* parent) -> VisualizationBase* {
            return &config.InstantiateView<FailingView>(parent);
        });
    host.SetDataSet(data);
    EXPECT_THROW(host.SetVisualization(&pie), std::logic_error);
    Engine::Ref<VisualizationBase> failed(host.CurrentView());
    ASSERT_TRUE(failed);
    host.ClearPresentation();
    Step();
    EXPECT_FALSE(failed);
}

TEST_F(VisualizationHostTest, AStatusTakesThePlaceOfTheView) {
    const struct {
        bool loading;
        const char* message;
        const char* shown;
    } cases[] = {
        {true, "", "Loading..."},
        {true, "Loading API data...", "Loading API data..."},
        {false, "", "Unable to load data"},
        {false, "Not signed in.", "Not signed in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        StandInView& view = ShowBars();
        const int before = changes;
        if (c.loading) {
            host.ShowLoading(c.message);
        } else {
            host.ShowMessage(c.message);
        }
        EXPECT_TRUE(host.IsLoading());
        EXPECT_EQ(host.LoadingMessage(), c.shown);
        EXPECT_EQ(host.CurrentView(), nullptr);
        EXPECT_TRUE(view.GetSceneObject().IsDestroyRequested());
        EXPECT_EQ(host.CurrentDataSet(), data) << "the choice stays";
        EXPECT_EQ(host.CurrentConfig(), &bar);
        EXPECT_TRUE(host.HasActivePresentation());
        EXPECT_EQ(changes, before + 1);

        // A new visualization clears the status.
        host.SetVisualization(&bar);
        EXPECT_FALSE(host.IsLoading());
        EXPECT_EQ(host.LoadingMessage(), "");
        EXPECT_NE(host.CurrentView(), nullptr);
    }
    host.ShowLoading();
    EXPECT_EQ(host.LoadingMessage(), "Loading...");
}

TEST_F(VisualizationHostTest, TheStatusTextChangesOnlyWhileAStatusShows) {
    host.SetLoadingMessage("Loading API data...");
    EXPECT_FALSE(host.IsLoading());
    EXPECT_EQ(host.LoadingMessage(), "");
    EXPECT_EQ(changes, 0);

    host.ShowLoading("Loading API data...");
    host.SetLoadingMessage("Loading API data...");
    EXPECT_EQ(changes, 1) << "the same text raises nothing";
    host.SetLoadingMessage("Loaded from API.");
    host.SetLoadingMessage("Loaded from API.");
    EXPECT_EQ(host.LoadingMessage(), "Loaded from API.");
    EXPECT_EQ(changes, 2);
    host.SetLoadingMessage("");
    EXPECT_EQ(host.LoadingMessage(), "Loading...");
    EXPECT_EQ(changes, 3);

    host.ClearLoading();
    EXPECT_FALSE(host.IsLoading());
    EXPECT_EQ(host.LoadingMessage(), "");
    EXPECT_EQ(changes, 3) << "clearing the status alone raises nothing";
}

TEST_F(VisualizationHostTest, ClearPresentationForgetsEverything) {
    StandInView& view = ShowBars();
    host.ClearPresentation();
    EXPECT_TRUE(view.GetSceneObject().IsDestroyRequested());
    EXPECT_EQ(host.CurrentView(), nullptr);
    EXPECT_EQ(host.CurrentConfig(), nullptr);
    EXPECT_EQ(host.CurrentDataSet(), nullptr);
    EXPECT_FALSE(host.HasActivePresentation());
    EXPECT_EQ(changes, 2);

    host.ShowMessage("Boom");
    host.ClearPresentation();
    EXPECT_FALSE(host.IsLoading());
    EXPECT_EQ(host.LoadingMessage(), "");
}

TEST_F(VisualizationHostTest, ChangedHandlersSeeTheNewState) {
    std::vector<std::string> seen;
    auto watcher = host.Changed().Subscribe([&] {
        seen.push_back(std::string(host.CurrentView() != nullptr ? "view" : "no view") + (host.IsLoading() ? ", " + host.LoadingMessage() : ""));
    });
    ShowBars();
    host.ShowLoading("");
    host.SetLoadingMessage("Loaded from API.");
    host.SetVisualization(&bar);
    host.ClearPresentation();
    EXPECT_EQ(seen, (std::vector<std::string>{"view", "no view, Loading...", "no view, Loaded from API.", "view", "no view"}));
}

TEST_F(VisualizationHostTest, AvailableDataSetsAreTheCatalogs) {
    EXPECT_TRUE(host.AvailableDataSets().empty()) << "no catalog";
    auto& catalog = services.AddComponent<DataCatalog>();
    catalog.SetSource(&CatalogTesting::CatalogFixture::NewListSource("List", {data, MakeSet("food-security-trends", "Trends")}));
    host.catalog = &catalog;
    EXPECT_EQ(host.Catalog(), &catalog);
    EXPECT_EQ(&host.AvailableDataSets(), &catalog.Datasets());
    EXPECT_EQ(host.AvailableDataSets().size(), 2u);
}

TEST_F(VisualizationHostTest, AdoptFromTakesOverTheOtherHostsPresentation) {
    auto& menu = Engine::SceneObject::Create("Menu");
    auto& other = menu.AddComponent<VisualizationHost>();
    auto& oldCatalog = menu.AddComponent<DataCatalog>();
    auto& newCatalog = services.AddComponent<DataCatalog>();
    other.catalog = &oldCatalog;
    other.configs = {&line, &bar};
    other.SetViewParent(&stage.GetTransform());
    other.SetDataSet(data);
    other.SetVisualization(&bar);
    Engine::Ref<VisualizationBase> adopted(other.CurrentView());
    ASSERT_TRUE(adopted);

    host.AdoptFrom(&host, &newCatalog);
    host.AdoptFrom(nullptr, &newCatalog);
    EXPECT_EQ(host.Catalog(), nullptr);
    EXPECT_EQ(host.Configs().size(), 2u);
    EXPECT_EQ(host.Configs()[0], &bar);
    EXPECT_EQ(host.CurrentView(), nullptr);

    host.AdoptFrom(&other, &newCatalog);
    EXPECT_EQ(host.Catalog(), &newCatalog);
    ASSERT_EQ(host.Configs().size(), 2u);
    EXPECT_EQ(host.Configs()[0], &line);
    EXPECT_EQ(host.CurrentView(), adopted.Get());
    EXPECT_EQ(host.CurrentConfig(), &bar);
    EXPECT_EQ(host.CurrentDataSet(), data);
    EXPECT_EQ(host.ViewParent(), &services.GetTransform()) << "the view parent is not taken";
    EXPECT_EQ(changes, 0);
    other.configs.clear();
    EXPECT_EQ(host.Configs().size(), 2u) << "a list of its own";

    // The other host lets go and is destroyed: the adopted view survives it.
    other.DetachForPromotion();
    EXPECT_EQ(other.CurrentView(), nullptr);
    EXPECT_EQ(other.CurrentConfig(), nullptr);
    EXPECT_EQ(other.CurrentDataSet(), nullptr);
    Engine::Destroy(&menu);
    Step();
    ASSERT_TRUE(adopted);
    EXPECT_FALSE(adopted->GetSceneObject().IsDestroyRequested());
    EXPECT_EQ(host.CurrentView(), adopted.Get());

    // A status comes along as it is.
    auto& loading = Engine::SceneObject::Create("Loading").AddComponent<VisualizationHost>();
    loading.ShowLoading("Loading API data...");
    host.AdoptFrom(&loading, &newCatalog);
    EXPECT_TRUE(host.IsLoading());
    EXPECT_EQ(host.LoadingMessage(), "Loading API data...");
    EXPECT_EQ(host.CurrentView(), nullptr);
    EXPECT_TRUE(host.Configs().empty());
}

TEST_F(VisualizationHostTest, DestroyingTheHostDestroysItsView) {
    host.SetViewParent(&stage.GetTransform());
    Engine::Ref<StandInView> view(ShowBars());
    Engine::Destroy(&services);
    Step();
    EXPECT_FALSE(view);
    EXPECT_EQ(stage.GetChildCount(), 0u);

    // Also when the view sits below the host itself.
    auto& own = Engine::SceneObject::Create("Own").AddComponent<VisualizationHost>();
    own.SetDataSet(data);
    own.SetVisualization(&bar);
    Engine::Ref<VisualizationBase> below(own.CurrentView());
    ASSERT_TRUE(below);
    Engine::Destroy(&own.GetSceneObject());
    Step();
    EXPECT_FALSE(below);
}

TEST_F(VisualizationHostTest, ACloneOwnsNoView) {
    host.SetViewParent(&stage.GetTransform());
    Engine::Ref<StandInView> view(ShowBars());
    auto& copy = Engine::Instantiate(host);
    EXPECT_EQ(copy.Configs().size(), 2u);
    EXPECT_EQ(copy.CurrentView(), nullptr);
    EXPECT_EQ(copy.CurrentConfig(), nullptr);
    EXPECT_EQ(copy.CurrentDataSet(), nullptr);
    EXPECT_EQ(copy.ViewParent(), &copy.GetTransform());
    Engine::Destroy(&copy.GetSceneObject());
    Step();
    EXPECT_TRUE(view) << "destroying the clone leaves the original's view alone";
}

}  // namespace
