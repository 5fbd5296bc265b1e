#pragma once

#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Geometry/Fwd.h"
#include "DataViz/Visualization/Views/ChartViewBase.h"

namespace DataViz::Visualization::Views {

// The primary series as a stack of selectable trapezoid prisms, largest value on top, each labelled
// on its front face. No cartesian grid.
class FunnelChartView : public ChartViewBase<FunnelChartConfig> {
protected:
    bool ShowCartesianGrid() const override { return false; }
    void BuildChart() override;

private:
    void CreateWorldSegment(const Geometry::FunnelSegment& segment);
};

}  // namespace DataViz::Visualization::Views
