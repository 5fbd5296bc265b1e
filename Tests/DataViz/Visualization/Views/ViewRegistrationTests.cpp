/*
 * Registers the views explicitly, then checks that the table, summary and environment
 * configurations each create their own view under the stage, named after the configuration, and
 * that they are offered in the menu when they should be. Registration happens in the fixture's
 * constructor, so it is complete before a test body calls CreateView.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "DataViz/Visualization/Views/ViewRegistration.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;

class ViewRegistrationTest : public TestSupport::RuntimeFixture {
protected:
    // GoogleTest builds a new fixture for each test, so every test added here calls RegisterAll
    // again within the same process.
    ViewRegistrationTest() { Views::ViewRegistration::RegisterAll(); }

    Engine::SceneObject& stage = Engine::SceneObject::Create("Stage");
};

TEST_F(ViewRegistrationTest, EveryKindOfTheseViewsMakesItsViewAndIsOffered) {
    TableConfig table;
    SummaryConfig summary;
    EnvironmentConfig environment;
    // The configuration pointers refer to locals of the test, which must outlive the case list.
    struct Case {
        VisualizationConfig* config;
        const char* name;
        std::function<bool(Views::VisualizationBase*)> isItsView;
    };
    const std::vector<Case> cases = {
        {&table, "Rows", [](Views::VisualizationBase* view) { return dynamic_cast<Views::TableView*>(view) != nullptr; }},
        {&summary, "Cards", [](Views::VisualizationBase* view) { return dynamic_cast<Views::SummaryView*>(view) != nullptr; }},
        {&environment, "Scene", [](Views::VisualizationBase* view) { return dynamic_cast<Views::EnvironmentView*>(view) != nullptr; }},
    };
    for (const auto& c : cases) {
        // The identity has to be set before CreateView, since the view's name is checked against
        // it.
        c.config->SetIdentity(c.name);
        Views::VisualizationBase* view = c.config->CreateView(&stage.GetTransform());
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_TRUE(c.isItsView(view)) << c.name;
        EXPECT_EQ(view->GetName(), c.name);
        EXPECT_EQ(view->GetSceneObject().GetParent(), &stage);
    }
    EXPECT_TRUE(log.Warnings().empty());

    EXPECT_TRUE(table.OfferInMenu());
    EXPECT_TRUE(summary.OfferInMenu());
    // The environment configuration depends on a live, enabled target in the scene, while table
    // and summary are offered without one. The steps below add the target and then disable it, and
    // the answer changes each time.
    EXPECT_FALSE(environment.OfferInMenu()) << "no environment target yet";
    auto& water = Engine::SceneObject::Create("Water").AddComponent<Spatial::WaterLevelTarget>();
    EXPECT_TRUE(environment.OfferInMenu());
    water.SetEnabled(false);
    EXPECT_FALSE(environment.OfferInMenu());
}

}  // namespace
