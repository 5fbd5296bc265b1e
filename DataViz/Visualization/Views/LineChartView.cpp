#include "DataViz/Visualization/Views/LineChartView.h"

#include <array>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Geometry/LineChartBuilder.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"

namespace DataViz::Visualization::Views {

void LineChartView::BuildChart() {
    const LineChartConfig& config = *TypedConfig();
    Geometry::LineChartBuilder::Build(BoundData().get(), &config, config.lineWidth, config.markerSize, *strips, *marks);
    for (const Geometry::LineStrip& strip : *strips) {
        PrimitiveFactory::CreateLine(strip.positions, strip.width, strip.color, &GetTransform(), "Line_" + strip.series->name);
    }
    for (const Geometry::LineMark& mark : *marks) CreateMarker(mark, config);
}

void LineChartView::CreateMarker(const Geometry::LineMark& mark, const LineChartConfig& config) {
    const float diameter = !config.showMarkers && mark.markerSize < HiddenMarkerMinSize ? HiddenMarkerMinSize : mark.markerSize;
    const std::string& label = mark.point->label;
    // A hidden marker is made faded: one colour material, not a second one made at once.
    Engine::Color color = mark.color;
    if (!config.showMarkers) color.a = HiddenMarkerAlpha;
    Engine::SceneObject& sphere = PrimitiveFactory::CreateSphere(mark.position, diameter, color, &GetTransform(), label);
    Interaction::DataElementView* element = &PrimitiveFactory::MakePieceSelectable(sphere, BoundData(), mark.series, mark.point);
    if (!config.showMarkers) return;

    const Engine::Vector3 at = mark.position;
    const ChartStyle& style = ChartStyle::Instance();
    const std::array<Engine::Vector3, 2> guide{at, Engine::Vector3(at.x, 0.0f, at.z)};
    PrimitiveFactory::CreateLine(guide, style.worldGridThickness, style.gridColor, &GetTransform(), "Guide_" + label);
    const Engine::Vector3 front{at.x, at.y, at.z - (diameter / 2.0f + 0.01f)};
    PlaceAngledLabelBelowAxis(AddPointLabel(label, front, element), element, 0.0f);
}

}  // namespace DataViz::Visualization::Views
