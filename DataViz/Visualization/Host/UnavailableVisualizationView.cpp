#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"

#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Text/Text.h"

namespace DataViz::Visualization::Views {

namespace {

// The stage's smallest plot box side; also taken for a side that is not a number.
float PlotSide(float side) { return side > ChartVisualizationConfig::MinDepth ? side : ChartVisualizationConfig::MinDepth; }

}  // namespace

void UnavailableVisualizationView::SetReason(std::string_view text) {
    reason = Engine::Text::IsBlank(text) ? std::string(DefaultReason) : std::string(text);
}

void UnavailableVisualizationView::Build() {
    Engine::Vector3 position{1.2f, 1.05f, 0};
    if (const auto* chart = dynamic_cast<const ChartVisualizationConfig*>(Config()))
        position = {PlotSide(chart->plotWidth) / 2, PlotSide(chart->plotHeight) * 0.75f, 0};
    PrimitiveFactory::CreateLabel(&GetTransform(), reason, position, LabelWorldSize, LabelColor, std::string(LabelName));
}

}  // namespace DataViz::Visualization::Views
