#include "DataViz/Visualization/Views/BarChartView.h"

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Geometry/BarChartBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"

namespace DataViz::Visualization::Views {

void BarChartView::BuildChart() {
    for (const Geometry::BarPrimitive& bar : Geometry::BarChartBuilder::Build(BoundData().get(), TypedConfig())) {
        CreateWorldBar(bar);
    }
}

void BarChartView::CreateWorldBar(const Geometry::BarPrimitive& bar) {
    // The label's measure is far in memory when many bars are built: fetched while the box is made.
    PrefetchPointLabel(bar.point->label);
    Engine::SceneObject& box = PrimitiveFactory::CreateBox(bar.center, bar.size, bar.color, &GetTransform(), bar.point->label);
    Interaction::DataElementView* element = &PrimitiveFactory::MakePieceSelectable(box, BoundData(), bar.series, bar.point);
    // Just in front of the bar's front face at mid-height: where the label returns when highlighted.
    const Engine::Vector3 front{bar.center.x, bar.center.y, bar.center.z - (bar.size.z / 2.0f + 0.01f)};
    PlaceAngledLabelBelowAxis(AddPointLabel(bar.point->label, front, element), element, 0.0f);
}

}  // namespace DataViz::Visualization::Views
