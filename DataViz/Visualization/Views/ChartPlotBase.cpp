#include "DataViz/Visualization/Views/ChartPlotBase.h"

#include <array>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Geometry/ChartLayout.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Text/TextMeasure.h"
#include "Engine/UI/WorldTextLabel.h"

namespace DataViz::Visualization::Views {

void ChartPlotBase::Build() {
    const ChartVisualizationConfig* config = ChartConfig();
    if (PrimarySeries() == nullptr || config == nullptr) return;
    if (config->showGrid && ShowCartesianGrid()) BuildCartesianGrid(*config);
    BuildChart();
}

void ChartPlotBase::PlaceAngledLabelBelowAxis(Engine::WorldTextLabel* label, Interaction::DataElementView* element,
                                              float axisY) {
    if (label == nullptr || element == nullptr) return;
    const Engine::Vector2 size = MeasureCentredOnOneLine(*label);
    const Engine::Transform& transform = label->GetTransform();
    const float scale = transform.GetLocalScale().x;
    // One angle for every label: turned once, not for each of a chart's labels.
    static const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(LabelAngleDegrees, Engine::Vector3::Forward);
    static const Engine::Vector3 along = turn * Engine::Vector3::Right;
    const Engine::Vector3 at = transform.GetLocalPosition();
    const float half = size.x * scale * 0.5f;
    const Engine::Vector3 rest{at.x - half * along.x, axisY - 0.6f * size.y * scale - half * along.y,
                               at.z - half * along.z};
    element->SetLabelRestPose(rest, turn);
}

void ChartPlotBase::PrefetchPointLabel(const std::string& text) const {
    const ChartVisualizationConfig* config = ChartConfig();
    if (config == nullptr || !config->showLabels || text.empty()) return;
    Engine::TextMeasure::Prefetch(text, ChartStyle::WorldTextTemplate().GetFont());
}

Engine::WorldTextLabel* ChartPlotBase::AddPointLabel(const std::string& text, Engine::Vector3 position,
                                                     Interaction::DataElementView* element) {
    const ChartVisualizationConfig* config = ChartConfig();
    if (config == nullptr || !config->showLabels || text.empty()) return nullptr;
    Engine::WorldTextLabel& label = PrimitiveFactory::CreateLabel(&GetTransform(), text, position, config->labelSize * 0.65f,
                                                                  ChartStyle::Instance().labelColor, "Label");
    if (element != nullptr) element->LinkLabel(label);
    return &label;
}

void ChartPlotBase::BuildCartesianGrid(const ChartVisualizationConfig& config) {
    const ChartStyle& style = ChartStyle::Instance();
    const float w = config.plotWidth;
    const float h = config.plotHeight;
    Engine::Transform* view = &GetTransform();
    const Engine::Vector3 origin = Engine::Vector3::Zero;
    const std::array<Engine::Vector3, 2> xAxis{origin, {w, 0, 0}};
    const std::array<Engine::Vector3, 2> yAxis{origin, {0, h, 0}};
    PrimitiveFactory::CreateLine(xAxis, style.worldAxisThickness, style.worldAxisColor, view, "XAxis");
    PrimitiveFactory::CreateLine(yAxis, style.worldAxisThickness, style.worldAxisColor, view, "YAxis");

    const ChartLayout::NiceAxis axis = ChartLayout::ComputeNiceAxis(BoundData().get(), ChartLayout::MaxAxisTicks);
    const int steps = Engine::Mathf::RoundToInt(axis.axisMax / axis.step);
    for (int k = 0; k <= steps; ++k) {
        const float value = axis.step * static_cast<float>(k);
        const float y = h * ChartLayout::Normalize(value, 0, axis.axisMax);
        if (k > 0) {
            const std::array<Engine::Vector3, 2> grid{Engine::Vector3(0, y, 0), Engine::Vector3(w, y, 0)};
            PrimitiveFactory::CreateLine(grid, style.worldGridThickness, style.gridColor, view, "Grid" + std::to_string(k));
        }
        if (config.showLabels) AddAxisValueLabels(config, ChartLayout::FormatAxisValue(value), y, k);
    }
}

void ChartPlotBase::AddAxisValueLabels(const ChartVisualizationConfig& config, const std::string& text, float y,
                                       int index) {
    const Engine::Color color = ChartStyle::Instance().labelColor;
    const float size = config.labelSize * 0.55f;
    const float gap = config.labelSize * 0.4f;
    Engine::Transform* view = &GetTransform();
    const std::string suffix = std::to_string(index);
    auto& left = PrimitiveFactory::CreateLabel(view, text, {0, y, -0.01f}, size, color, "AxisLabelL" + suffix);
    auto& right =
        PrimitiveFactory::CreateLabel(view, text, {config.plotWidth, y, -0.01f}, size, color, "AxisLabelR" + suffix);
    PlaceAxisLabel(&left, -1, gap);
    PlaceAxisLabel(&right, 1, gap);
}

void ChartPlotBase::PlaceAxisLabel(Engine::WorldTextLabel* label, float side, float gap) {
    if (label == nullptr) return;
    const float width = MeasureCentredOnOneLine(*label).x;
    Engine::Transform& transform = label->GetTransform();
    Engine::Vector3 position = transform.GetLocalPosition();
    position.x += side * (width * transform.GetLocalScale().x * 0.5f + gap);
    transform.SetLocalPosition(position);
}

Engine::Vector2 ChartPlotBase::MeasureCentredOnOneLine(Engine::WorldTextLabel& label) {
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    label.enableWordWrapping = false;
    return label.GetPreferredValues();
}

}  // namespace DataViz::Visualization::Views
