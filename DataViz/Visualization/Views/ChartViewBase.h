#pragma once

#include <type_traits>

#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"
#include "DataViz/Visualization/Views/ChartPlotBase.h"

namespace DataViz::Visualization::Views {

// The base of the views of one kind of chart with a plot box: the plot, axes, grid and labels of
// ChartPlotBase, read from the kind's own configuration.
template <typename T>
class ChartViewBase : public VisualizationBaseOf<T, ChartPlotBase> {
    static_assert(std::is_base_of_v<ChartVisualizationConfig, T>, "a chart view is made by a chart configuration");

private:
    const ChartVisualizationConfig* ChartConfig() const final { return this->TypedConfig(); }
};

}  // namespace DataViz::Visualization::Views
