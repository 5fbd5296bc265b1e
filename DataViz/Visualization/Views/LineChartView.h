#pragma once

#include <vector>

#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Geometry/LineMark.h"
#include "DataViz/Visualization/Geometry/LineStrip.h"
#include "DataViz/Visualization/Views/ChartViewBase.h"
#include "Engine/Core/Transient.h"

namespace DataViz::Visualization::Views {

// A line per series and a selectable sphere per point. With markers shown each point also gets a
// guide line down to the axis and its label angled below the axis; with markers hidden the spheres
// are at least HiddenMarkerMinSize wide and nearly transparent, so every point stays selectable.
class LineChartView : public ChartViewBase<LineChartConfig> {
public:
    static constexpr float HiddenMarkerMinSize = 0.07f;
    static constexpr float HiddenMarkerAlpha = 0.02f;

protected:
    void BuildChart() override;

private:
    void CreateMarker(const Geometry::LineMark& mark, const LineChartConfig& config);

    // Refilled by every build; a clone starts with none.
    Engine::Transient<std::vector<Geometry::LineStrip>> strips;
    Engine::Transient<std::vector<Geometry::LineMark>> marks;
};

}  // namespace DataViz::Visualization::Views
