#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Scenes/StageAuthoring.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/XRDriver.h"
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

// Every template the stage holds, authored under it as the application's scenes author them (the
// chart style too).
inline void AuthorStageTemplates(VisualizationStage& stage) { DataViz::Scenes::StageAuthoring::AuthorTemplates(stage); }

// A fixture whose scene holds a main camera, the authored stage and a menu with its services: the
// catalog reading `source`, the host offering every configuration, the playground and the panel.
class StageFixture : public TestSupport::RuntimeFixture {
protected:
    StageFixture() {
        DataViz::Data::Sources::ApiAuthSession::ResetForTests();
        DataViz::ProjectLayers::Define();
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

    // The same scene with a player rig at the origin in place of the main camera: its head at eye
    // height 1.6 m looking at the stage, both hands out of the way.
    void LoadStageSceneWithRig(DataViz::Data::Sources::DataSourceBase* source, const SceneAddition& more = {}) {
        LoadStageScene(source, [this, more](Engine::Scene& scene, Engine::SceneObject& stageObject) {
            rig = &scene.CreateObject("XR Rig").AddComponent<Engine::PlayerRig>();
            for (Engine::Handedness side : {Engine::Handedness::Left, Engine::Handedness::Right}) {
                const bool isLeft = side == Engine::Handedness::Left;
                Engine::SceneObject& object = rig->CameraOffset().GetSceneObject().CreateChild(isLeft ? "LeftHand" : "RightHand");
                object.GetTransform().SetLocalPosition({isLeft ? -5.0f : 5.0f, 0, -5});
                auto& hand = object.AddComponent<Engine::Hand>();
                hand.handedness = side;
                (isLeft ? leftHand : rightHand) = &hand;
            }
            if (more) more(scene, stageObject);
        });
        Engine::DestroyImmediate(Engine::SceneManager::GetActiveScene().FindObject("Main Camera"));
        Engine::XRDriver::SetHeadPose({0, 1.6f, 0}, Engine::Quaternion::Identity);
        Step();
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
    Engine::PlayerRig* rig = nullptr;
    Engine::Hand* leftHand = nullptr;
    Engine::Hand* rightHand = nullptr;
};

}  // namespace StageTesting
