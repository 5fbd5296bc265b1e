#pragma once

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Geometry/Fwd.h"
#include "DataViz/Visualization/Views/ChartViewBase.h"

namespace DataViz::Visualization::Views {

// A selectable box per bar of the builder, with its point label angled below the axis under it.
class BarChartView : public ChartViewBase<BarChartConfig> {
protected:
    void BuildChart() override;

private:
    void CreateWorldBar(const Geometry::BarPrimitive& bar);
};

}  // namespace DataViz::Visualization::Views
