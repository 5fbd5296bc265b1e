#include "DataViz/Visualization/Views/PictographView.h"

#include "DataViz/Data/DataFormat.h"
#include "DataViz/Visualization/Host/ChartFrame.h"
#include "DataViz/Visualization/Geometry/PictographBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/Instantiate.h"

namespace DataViz::Visualization::Views {

void PictographView::Build() {
    const Data::DataSeries* series = PrimarySeries();
    const PictographConfig* config = TypedConfig();
    if (series == nullptr || config == nullptr) return;
    float valuePerIcon = 1.0f;
    Geometry::PictographBuilder::Build(series, config, *icons, *columns, valuePerIcon);

    for (const Geometry::PictographIcon& icon : *icons) {
        if (Engine::SceneObject* object = CreateIcon(icon)) PrimitiveFactory::MakeSelectable(object, BoundData(), icon.series, icon.point);
    }
    Engine::Transform* view = &GetTransform();
    if (config->showLabels) {
        for (const Geometry::PictographColumn& column : *columns) {
            PrimitiveFactory::CreateLabel(view, Data::DataFormat::PointTitle(column.point), column.labelPosition,
                                          config->labelSize, ChartFrame::LabelColor(), "Label");
        }
    }
    PrimitiveFactory::CreateLabel(view, "Each icon = " + Data::DataFormat::Value(valuePerIcon, series->unit),
                                  {config->plotWidth / 2.0f, LegendY, 0.0f}, config->labelSize * 0.9f,
                                  ChartFrame::CaptionColor(), "Legend");
}

Engine::SceneObject* PictographView::CreateIcon(const Geometry::PictographIcon& icon) {
    const auto* iconTemplate = dynamic_cast<const Engine::SceneObject*>(BoundData()->pictographTemplate.Get());
    if (iconTemplate == nullptr) return nullptr;
    Engine::SceneObject& clone = Engine::Instantiate(*iconTemplate, &GetSceneObject(), Engine::ParentPose::KeepLocal);
    clone.SetName(icon.point != nullptr ? icon.point->label : "Icon");
    Engine::Transform& transform = clone.GetTransform();
    transform.SetLocalPosition(icon.position);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale(icon.size);
    clone.SetActive(true);
    return &clone;
}

}  // namespace DataViz::Visualization::Views
