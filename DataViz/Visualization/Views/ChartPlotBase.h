#pragma once

#include <string>

#include "DataViz/Interaction/Selection/Fwd.h"
#include "DataViz/Visualization/Host/Fwd.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Math/Fwd.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/Fwd.h"

namespace DataViz::Visualization::Views {

// What the charts with a plot box (bar, line, pie, funnel) share, whatever their kind: the box spans
// x 0 to plotWidth and y 0 to plotHeight at z = 0 in the view's local metres, the viewer looking
// along +z. Builds the axes, the grid and its value labels, then the chart itself; offers point
// labels and the angled category labels below the axis. ChartViewBase<T> names the kind.
class ChartPlotBase : public VisualizationBase {
public:
    static constexpr float LabelAngleDegrees = 45;

protected:
    // Nothing without a primary series; the grid only where the configuration and the view want it.
    void Build() override;

    virtual bool ShowCartesianGrid() const { return true; }
    virtual void BuildChart() = 0;
    // The bound configuration as the view's own kind; none for any other.
    virtual const ChartVisualizationConfig* ChartConfig() const = 0;

    // Turns the label (linked to the element) 45 degrees up and to the right so that its text ends
    // at the element's x, 0.6 text heights below the axis line, and gives the element that pose as
    // the label's rest pose.
    void PlaceAngledLabelBelowAxis(Engine::WorldTextLabel* label, Interaction::DataElementView* element, float axisY);
    // Reads ahead where the label's text is measured, for an AddPointLabel of it after the element
    // is built.
    void PrefetchPointLabel(const std::string& text) const;
    // A point label "Label" at position (view-local), linked to the element when there is one; none
    // while labels are off or for an empty text.
    Engine::WorldTextLabel* AddPointLabel(const std::string& text, Engine::Vector3 position,
                                          Interaction::DataElementView* element = nullptr);

private:
    // The two axes, a grid line at every step of the nice axis above zero, and value labels at every
    // step from zero.
    void BuildCartesianGrid(const ChartVisualizationConfig& config);
    // The value on both sides of the plot, 0.01 in front of it, their near edges a gap outside the axes.
    void AddAxisValueLabels(const ChartVisualizationConfig& config, const std::string& text, float y, int index);
    // Moves the label along x by side times half its width plus the gap.
    static void PlaceAxisLabel(Engine::WorldTextLabel* label, float side, float gap);
    // Centres the label, turns wrapping off and measures its text in the label's own units.
    static Engine::Vector2 MeasureCentredOnOneLine(Engine::WorldTextLabel& label);
};

}  // namespace DataViz::Visualization::Views
