#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/WorldTextLabel.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

namespace VisualizationTesting {

// The application's views made as the host makes them, under a stage with the chart style.
class ChartViewTest : public TestSupport::RuntimeFixture {
protected:
    // The configuration's view of data under the stage, bound.
    DataViz::Visualization::Views::VisualizationBase& Show(const DataViz::Visualization::VisualizationConfig& config,
                                                           DataViz::Data::DataSetPtr data) {
        DataViz::Visualization::Views::VisualizationBase* view = config.CreateView(&stage.GetTransform());
        EXPECT_NE(view, nullptr);
        view->Bind(std::move(data), &config);
        return *view;
    }

    // The view's children (not on their way out) named exactly name, or starting with it when
    // prefix is set, in order.
    static std::vector<Engine::SceneObject*> Children(const DataViz::Visualization::Views::VisualizationBase& view,
                                                      const std::string& name, bool prefix = false) {
        std::vector<Engine::SceneObject*> found;
        const Engine::SceneObject& object = view.GetSceneObject();
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            Engine::SceneObject& child = object.GetChild(i);
            // rfind with position 0 can match only at the start, which makes it a prefix test:
            // "Guide_" finds "Guide_P0", while "P" does not.
            const bool match = prefix ? child.GetName().rfind(name, 0) == 0 : child.GetName() == name;
            if (!child.IsDestroyRequested() && match) found.push_back(&child);
        }
        return found;
    }

    static std::vector<Engine::WorldTextLabel*> Labels(const DataViz::Visualization::Views::VisualizationBase& view,
                                                       const std::string& name) {
        std::vector<Engine::WorldTextLabel*> labels;
        for (Engine::SceneObject* child : Children(view, name)) labels.push_back(child->GetComponent<Engine::WorldTextLabel>());
        return labels;
    }

    static Engine::Color ColourOf(const Engine::SceneObject& object) {
        // The object needs a Renderer with a material, as neither pointer is checked.
        return object.GetComponent<Engine::Renderer>()->GetSharedMaterial()->GetColor();
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    DataViz::Visualization::ChartStyle& style = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
    Engine::SceneObject& stage = Engine::SceneObject::Create("Stage");
    // What the table and summary configurations ask for their templates.
    StageStandIn& stageFace = stage.AddComponent<StageStandIn>();
};

}  // namespace VisualizationTesting
