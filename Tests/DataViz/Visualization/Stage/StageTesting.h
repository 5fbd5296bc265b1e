#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "DataViz/Visualization/Views/ViewFactories.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/DataViz/Interaction/DropdownTesting.h"
#include "Tests/DataViz/Visualization/ChartStyleTesting.h"
#include "Tests/DataViz/Visualization/Views/ViewTemplatesTesting.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

// The stage's scene as the application authors it, for the stage's tests and the screenshots: the
// stage with its chart style and templates, and a menu whose services the stage takes over.
namespace StageTesting {

using DataViz::Visualization::VisualizationStage;

// Stands in for the control panel: a panel on the menu that hands its menu to the stage when it wakes
// and records the services it is bound to.
class TestMenuPanel : public Engine::Component, public DataViz::Playground::IMenuPanel {
public:
    bool adoptOnAwake = true;
    Engine::Ref<DataViz::Visualization::VisualizationHost> boundHost;
    Engine::Ref<DataViz::Playground::VisualizationPlayground> boundPlayground;
    int binds = 0;

    void Bind(DataViz::Visualization::VisualizationHost* host, DataViz::Playground::VisualizationPlayground* playground) override {
        boundHost.Reset(host);
        boundPlayground.Reset(playground);
        ++binds;
    }

protected:
    void Awake() override {
        if (adoptOnAwake) DataViz::Visualization::IVisualizationStage::Resolve().AdoptMenu(&GetSceneObject());
    }
};

inline Engine::UiTextLabel& BandLabel(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 anchorsY, float size,
                                      Engine::Color color, bool bold = false) {
    auto& label = parent.CreateChild(name).AddComponent<Engine::UiTextLabel>();
    label.GetRectTransform().SetAnchors({0, anchorsY.x}, {1, anchorsY.y});
    label.GetRectTransform().SetOffsetMin({24, 0});
    label.GetRectTransform().SetOffsetMax({-24, 0});
    label.fontSize = size;
    label.color = color;
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Left;
    label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    label.enableWordWrapping = false;
    if (bold) label.fontStyle = Engine::TextLabel::FontStyle::Bold;
    return label;
}

inline Engine::Image& Backdrop(Engine::SceneObject& parent, Engine::Color color) {
    auto& image = parent.CreateChild("Background").AddComponent<Engine::Image>();
    image.GetRectTransform().SetAnchors({0, 0}, {1, 1});
    image.GetRectTransform().SetSizeDelta({0, 0});
    image.color = color;
    return image;
}

// "VizHeaderTemplate", inactive: a canvas of pixels with a backdrop, the title above the caption.
inline DataViz::Visualization::Elements::VizHeaderElement& AuthorHeaderTemplate(Engine::SceneObject& parent,
                                                                               Engine::Vector2 pixels = {720, 110}) {
    Engine::SceneObject& root = parent.CreateChild("VizHeaderTemplate");
    root.SetActive(false);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.GetRectTransform().SetSizeDelta(pixels);
    auto& header = root.AddComponent<DataViz::Visualization::Elements::VizHeaderElement>();
    header.canvas = &canvas.GetRectTransform();
    Backdrop(root, {0.10f, 0.13f, 0.19f, 0.92f});
    header.title = &BandLabel(root, "Title", {0.42f, 1}, 32, Engine::Color::White, true);
    header.caption = &BandLabel(root, "Caption", {0, 0.42f}, 18, {0.78f, 0.84f, 0.90f, 1});
    return header;
}

// "DrilldownModeTemplate", inactive: a 560 x 56 canvas with a label and the mode dropdown.
inline DataViz::Visualization::Elements::DrilldownModeElement& AuthorModeTemplate(Engine::SceneObject& parent) {
    Engine::SceneObject& root = parent.CreateChild("DrilldownModeTemplate");
    root.SetActive(false);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::GraphicRaycaster>();
    canvas.GetRectTransform().SetSizeDelta({560, 56});
    auto& bar = root.AddComponent<DataViz::Visualization::Elements::DrilldownModeElement>();
    bar.canvas = &canvas.GetRectTransform();
    bar.background = &Backdrop(root, {0.12f, 0.15f, 0.20f, 0.94f});
    bar.label = &BandLabel(root, "Label", {0, 1}, 18, {0.82f, 0.86f, 0.90f, 1});
    bar.label->text = "Mode";

    Engine::SceneObject& control = root.CreateChild("ModeDropdown");
    auto& image = control.AddComponent<Engine::Image>();
    image.color = {0.20f, 0.26f, 0.36f, 1};
    image.GetRectTransform().SetAnchors({0.35f, 0.15f}, {0.97f, 0.85f});
    image.GetRectTransform().SetSizeDelta({0, 0});
    DropdownTesting::AddLabel(control, "Value", 18);
    auto& dropdown = control.AddComponent<DataViz::Interaction::WorldSpaceDropdown>();
    dropdown.listTemplate = &DropdownTesting::AuthorListTemplate(root, 28);
    bar.dropdown = &dropdown;
    return bar;
}

// Every template the stage holds, authored under it (the chart style too).
inline void AuthorStageTemplates(VisualizationStage& stage) {
    Engine::SceneObject& object = stage.GetSceneObject();
    VisualizationTesting::AuthorChartStyle(&object);
    stage.vizHeaderTemplate = &AuthorHeaderTemplate(object);
    stage.drilldownModeTemplate = &AuthorModeTemplate(object);
    stage.tableTemplate = &ViewTemplatesTesting::AuthorTableTemplate(&object).view;
    stage.summaryTemplate = &ViewTemplatesTesting::AuthorSummaryTemplate(&object);
}

// A fixture whose scene holds a main camera, the authored stage and a menu with its services: the
// catalog reading `source`, the host offering every configuration, the playground and the panel.
class StageFixture : public TestSupport::RuntimeFixture {
protected:
    StageFixture() {
        DataViz::Data::Sources::ApiAuthSession::ResetForTests();
        DataViz::ProjectLayers::Define();
        DataViz::Visualization::Views::ViewFactories::RegisterAll();
        bars.SetIdentity("Bar Chart");
        lines.SetIdentity("Line Chart");
        pie.SetIdentity("Pie Chart");
        table.SetIdentity("Table");
        summary.SetIdentity("Summary");
        pictograph.SetIdentity("Pictograph");
        environment.SetIdentity("Environment Change");
    }
    ~StageFixture() override { DataViz::Data::Sources::ApiAuthSession::ResetForTests(); }

    using SceneAddition = std::function<void(Engine::Scene&, Engine::SceneObject& stageObject)>;

    void LoadStageScene(DataViz::Data::Sources::DataSourceBase* source, const SceneAddition& more = {}) {
        LoadScene([this, source, more](Engine::Scene& scene) {
            Engine::SceneObject& eye = scene.CreateObject("Main Camera");
            eye.SetTag("MainCamera");
            eye.GetTransform().SetPosition({0, 1.6f, 0});
            eye.AddComponent<Engine::Camera>();

            Engine::SceneObject& stageObject = scene.CreateObject("VisualizationStage");
            stageObject.GetTransform().SetPosition({0, 1.4f, 2});
            stage = &stageObject.AddComponent<VisualizationStage>();
            AuthorStageTemplates(*stage);

            menu = &scene.CreateObject("Menu");
            Engine::SceneObject& services = menu->CreateChild("Services");
            auto& catalog = services.AddComponent<DataViz::Data::Sources::DataCatalog>();
            catalog.source = source;
            auto& host = services.AddComponent<DataViz::Visualization::VisualizationHost>();
            host.catalog = &catalog;
            for (DataViz::Visualization::VisualizationConfig* config : Configs()) host.configs.emplace_back(config);
            services.AddComponent<DataViz::Playground::VisualizationPlayground>().host = &host;
            panel = &menu->AddComponent<TestMenuPanel>();
            if (more) more(scene, stageObject);
        });
    }

    std::vector<DataViz::Visualization::VisualizationConfig*> Configs() {
        return {&bars, &lines, &pie, &table, &summary, &pictograph, &environment};
    }

    DataViz::Visualization::VisualizationHost& Host() const { return *stage->BoundHost(); }
    DataViz::Data::Sources::DataCatalog& Catalog() const { return *stage->BoundHost()->Catalog(); }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    DataViz::Visualization::BarChartConfig bars;
    DataViz::Visualization::LineChartConfig lines;
    DataViz::Visualization::PieChartConfig pie;
    DataViz::Visualization::TableConfig table;
    DataViz::Visualization::SummaryConfig summary;
    DataViz::Visualization::PictographConfig pictograph;
    DataViz::Visualization::EnvironmentConfig environment;
    VisualizationStage* stage = nullptr;
    Engine::SceneObject* menu = nullptr;
    TestMenuPanel* panel = nullptr;
};

}  // namespace StageTesting
