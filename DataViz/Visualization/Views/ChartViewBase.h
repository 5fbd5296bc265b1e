#pragma once

#include <array>
#include <string>
#include <type_traits>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Geometry/ChartLayout.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/WorldTextLabel.h"

namespace DataViz::Visualization::Views {

// The base of the charts with a plot box (bar, line, pie, funnel): the box spans x 0 to plotWidth
// and y 0 to plotHeight at z = 0 in the view's local metres, the viewer looking along +z. Builds the
// axes, the grid and its value labels, then the chart itself; offers point labels and the angled
// category labels below the axis.
template <typename T>
class ChartViewBase : public VisualizationBaseOf<T> {
    static_assert(std::is_base_of_v<ChartVisualizationConfig, T>, "a chart view is made by a chart configuration");

public:
    static constexpr float LabelAngleDegrees = 45;

protected:
    // Nothing without a primary series; the grid only where the configuration and the view want it.
    void Build() override {
        const T* config = this->TypedConfig();
        if (this->PrimarySeries() == nullptr || config == nullptr) return;
        if (config->showGrid && ShowCartesianGrid()) BuildCartesianGrid(*config);
        BuildChart();
    }

    virtual bool ShowCartesianGrid() const { return true; }
    virtual void BuildChart() = 0;

    // Turns the label (linked to the element) 45 degrees up and to the right so that its text ends
    // at the element's x, 0.6 text heights below the axis line, and gives the element that pose as
    // the label's rest pose.
    void PlaceAngledLabelBelowAxis(Engine::WorldTextLabel* label, Interaction::DataElementView* element, float axisY) {
        if (label == nullptr || element == nullptr) return;
        const Engine::Vector2 size = MeasureCentredOnOneLine(*label);
        const Engine::Transform& transform = label->GetTransform();
        const float scale = transform.GetLocalScale().x;
        const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(LabelAngleDegrees, Engine::Vector3::Forward);
        const Engine::Vector3 along = turn * Engine::Vector3::Right;
        const Engine::Vector3 at = transform.GetLocalPosition();
        const float half = size.x * scale * 0.5f;
        const Engine::Vector3 rest{at.x - half * along.x, axisY - 0.6f * size.y * scale - half * along.y,
                                   at.z - half * along.z};
        element->SetLabelRestPose(rest, turn);
    }

    // A point label "Label" at position (view-local), linked to the element when there is one; none
    // while labels are off or for an empty text.
    Engine::WorldTextLabel* AddPointLabel(const std::string& text, Engine::Vector3 position,
                                          Interaction::DataElementView* element = nullptr) {
        const T* config = this->TypedConfig();
        if (config == nullptr || !config->showLabels || text.empty()) return nullptr;
        Engine::WorldTextLabel& label = PrimitiveFactory::CreateLabel(&this->GetTransform(), text, position,
                                                                      config->labelSize * 0.65f,
                                                                      ChartStyle::Instance().labelColor, "Label");
        if (element != nullptr) element->LinkLabel(&label.GetTransform());
        return &label;
    }

private:
    // The two axes, a grid line at every step of the nice axis above zero, and value labels at every
    // step from zero.
    void BuildCartesianGrid(const T& config) {
        const ChartStyle& style = ChartStyle::Instance();
        const float w = config.plotWidth;
        const float h = config.plotHeight;
        Engine::Transform* view = &this->GetTransform();
        const Engine::Vector3 origin = Engine::Vector3::Zero;
        const std::array<Engine::Vector3, 2> xAxis{origin, {w, 0, 0}};
        const std::array<Engine::Vector3, 2> yAxis{origin, {0, h, 0}};
        PrimitiveFactory::CreateLine(xAxis, style.worldAxisThickness, style.worldAxisColor, view, "XAxis");
        PrimitiveFactory::CreateLine(yAxis, style.worldAxisThickness, style.worldAxisColor, view, "YAxis");

        const ChartLayout::NiceAxis axis = ChartLayout::ComputeNiceAxis(this->BoundData().get(), ChartLayout::MaxAxisTicks);
        const int steps = Engine::Mathf::RoundToInt(axis.axisMax / axis.step);
        for (int k = 0; k <= steps; ++k) {
            const float value = axis.step * static_cast<float>(k);
            const float y = h * ChartLayout::Normalize(value, 0, axis.axisMax);
            if (k > 0) {
                const std::array<Engine::Vector3, 2> grid{Engine::Vector3(0, y, 0), Engine::Vector3(w, y, 0)};
                PrimitiveFactory::CreateLine(grid, style.worldGridThickness, style.gridColor, view,
                                             "Grid" + std::to_string(k));
            }
            if (config.showLabels) AddAxisValueLabels(config, ChartLayout::FormatAxisValue(value), y, k);
        }
    }

    // The value on both sides of the plot, 0.01 in front of it, their near edges a gap outside the axes.
    void AddAxisValueLabels(const T& config, const std::string& text, float y, int index) {
        const Engine::Color color = ChartStyle::Instance().labelColor;
        const float size = config.labelSize * 0.55f;
        const float gap = config.labelSize * 0.4f;
        Engine::Transform* view = &this->GetTransform();
        const std::string suffix = std::to_string(index);
        auto& left = PrimitiveFactory::CreateLabel(view, text, {0, y, -0.01f}, size, color, "AxisLabelL" + suffix);
        auto& right = PrimitiveFactory::CreateLabel(view, text, {config.plotWidth, y, -0.01f}, size, color,
                                                    "AxisLabelR" + suffix);
        PlaceAxisLabel(&left, -1, gap);
        PlaceAxisLabel(&right, 1, gap);
    }

    // Moves the label along x by side times half its width plus the gap.
    static void PlaceAxisLabel(Engine::WorldTextLabel* label, float side, float gap) {
        if (label == nullptr) return;
        const float width = MeasureCentredOnOneLine(*label).x;
        Engine::Transform& transform = label->GetTransform();
        Engine::Vector3 position = transform.GetLocalPosition();
        position.x += side * (width * transform.GetLocalScale().x * 0.5f + gap);
        transform.SetLocalPosition(position);
    }

    // Centres the label, turns wrapping off and measures its text in the label's own units.
    static Engine::Vector2 MeasureCentredOnOneLine(Engine::WorldTextLabel& label) {
        label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
        label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
        label.enableWordWrapping = false;
        return label.GetPreferredValues();
    }
};

}  // namespace DataViz::Visualization::Views
