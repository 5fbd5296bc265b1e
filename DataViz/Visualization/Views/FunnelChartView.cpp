#include "DataViz/Visualization/Views/FunnelChartView.h"

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Geometry/FunnelChartBuilder.h"
#include "DataViz/Visualization/Host/MeshBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"

namespace DataViz::Visualization::Views {

void FunnelChartView::BuildChart() {
    const FunnelChartConfig& config = *TypedConfig();
    for (const Geometry::FunnelSegment& segment : Geometry::FunnelChartBuilder::Build(PrimarySeries(), &config, config.segmentGap)) {
        CreateWorldSegment(segment);
    }
}

void FunnelChartView::CreateWorldSegment(const Geometry::FunnelSegment& segment) {
    auto mesh = MeshBuilder::CreateTrapezoidPrism(segment.topWidth, segment.bottomWidth, segment.height, segment.depth);
    Engine::SceneObject& object =
        PrimitiveFactory::CreateMeshObject(std::move(mesh), segment.center, segment.color, &GetTransform(), segment.point->label);
    Interaction::DataElementView* element = &PrimitiveFactory::MakePieceSelectable(object, BoundData(), segment.series, segment.point);
    const Engine::Vector3 front{segment.center.x, segment.center.y, segment.center.z - (segment.depth / 2.0f + 0.01f)};
    AddPointLabel(segment.point->label, front, element);
}

}  // namespace DataViz::Visualization::Views
