#include "DataViz/Visualization/Geometry/BarChartBuilder.h"

#include <algorithm>

#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Geometry/ChartLayout.h"

namespace DataViz::Visualization::Geometry {

std::vector<BarPrimitive> BarChartBuilder::Build(const Data::DataSet* data, const ChartVisualizationConfig* config) {
    std::vector<BarPrimitive> bars;
    if (data == nullptr || data->series.empty() || config == nullptr) return bars;
    std::size_t longest = 0;
    std::size_t total = 0;
    for (const auto& series : data->series) {
        longest = std::max(longest, series.points.size());
        total += series.points.size();
    }
    // Every series is empty. Leaving here also keeps the slot width below from being divided by
    // zero.
    if (longest == 0) return bars;

    const Views::ChartLayout::NiceAxis axis = Views::ChartLayout::ComputeNiceAxis(data);
    const float depth = config->ResolvedDepth();
    const auto count = static_cast<int>(data->series.size());
    const float slot = config->plotWidth / static_cast<float>(longest);
    const float barWidth = slot / static_cast<float>(count) * 0.8f;
    const float centreOffset = static_cast<float>(count - 1) / 2.0f;
    // With one series every category has a colour of its own.
    const bool colourByPoint = count == 1;

    bars.reserve(total);
    for (int s = 0; s < count; ++s) {
        const Data::DataSeries& series = data->series[static_cast<std::size_t>(s)];
        const Engine::Color seriesColour = PaletteUtility::ColorAt(s);
        // Offset of the series from the category centre. For a plot 1.2 wide with 3 categories and
        // 2 series, the slot is 0.4, barWidth 0.16 and x0 -0.08 or +0.08, so the first category's
        // bars are centred at 0.12 and 0.28.
        const float x0 = barWidth * (static_cast<float>(s) - centreOffset);
        const float z = depth * static_cast<float>(s) * 0.15f;
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            const Data::DataPoint& point = series.points[i];
            const float h = Views::ChartLayout::Normalize(point.value, 0.0f, axis.axisMax);
            const float height = std::max(h * config->plotHeight, MinHeight);
            bars.push_back({&point, &series, colourByPoint ? PaletteUtility::ColorAt(static_cast<int>(i)) : seriesColour,
                            {x0 + slot * (static_cast<float>(i) + 0.5f), height / 2.0f, z},
                            {barWidth * 0.9f, height, depth}});
        }
    }
    return bars;
}

}  // namespace DataViz::Visualization::Geometry
