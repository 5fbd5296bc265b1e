#include "DataViz/Visualization/Views/PieChartView.h"

#include <algorithm>
#include <cmath>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Geometry/PieChartBuilder.h"
#include "DataViz/Visualization/Host/MeshBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Math/Mathf.h"

namespace DataViz::Visualization::Views {

int PieChartView::SegmentsFor(float sweep) { return std::max(MinSegments, Engine::Mathf::RoundToInt(sweep / DegreesPerSegment)); }

void PieChartView::BuildChart() {
    const PieChartConfig& config = *TypedConfig();
    for (const Geometry::SlicePrimitive& slice : Geometry::PieChartBuilder::Build(PrimarySeries(), &config, config.innerRadiusPercent)) {
        CreateWorldSlice(slice, config);
    }
}

void PieChartView::CreateWorldSlice(const Geometry::SlicePrimitive& slice, const PieChartConfig& config) {
    auto mesh = MeshBuilder::CreatePieSlice(slice.startAngle, slice.sweepAngle, slice.innerRadius, slice.outerRadius,
                                            slice.depth, SegmentsFor(slice.sweepAngle));
    const Engine::Vector3 direction = SliceDirection(slice);
    const Engine::Vector3 position = slice.origin + direction * config.explodeAmount;
    Engine::SceneObject& object =
        PrimitiveFactory::CreateMeshObject(std::move(mesh), position, slice.color, &GetTransform(), slice.point->label);
    Interaction::DataElementView* element = &PrimitiveFactory::MakePieceSelectable(object, BoundData(), slice.series, slice.point);

    // Just in front of the slice's front face.
    const Engine::Vector3 front{0.0f, 0.0f, slice.depth / 2.0f + 0.01f};
    const float inner = slice.innerRadius;
    const float outer = slice.outerRadius;
    Engine::WorldTextLabel* label =
        AddPointLabel(slice.point->label, position + direction * ((inner + outer) / 2.0f) - front, element);
    if (label == nullptr || element == nullptr) return;
    element->SetLabelRestPose(position + direction * (inner + (outer - inner) * LabelRadialFraction) - front,
                              Engine::Quaternion::Identity);
}

Engine::Vector3 PieChartView::SliceDirection(const Geometry::SlicePrimitive& slice) {
    const float middle = (slice.startAngle + slice.sweepAngle / 2.0f) * Engine::Mathf::Deg2Rad;
    return {std::cos(middle), std::sin(middle), 0.0f};
}

}  // namespace DataViz::Visualization::Views
