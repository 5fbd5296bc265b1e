#include "DataViz/Visualization/Geometry/PieChartBuilder.h"

#include <algorithm>

#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Engine/Math/Mathf.h"

namespace DataViz::Visualization::Geometry {

std::vector<SlicePrimitive> PieChartBuilder::Build(const Data::DataSeries* series, const ChartVisualizationConfig* config,
                                                   float innerRadiusPercent) {
    std::vector<SlicePrimitive> slices;
    if (series == nullptr || series->points.empty() || config == nullptr) return slices;
    float sum = 0.0f;
    for (const auto& point : series->points) {
        if (point.value > 0.0f) sum += point.value;
    }
    if (!(sum > 0.0f)) return slices;

    const float radius = std::min(config->plotWidth, config->plotHeight) / 2.0f;
    const float inner = Engine::Mathf::Clamp01(innerRadiusPercent) * radius;
    const float depth = config->ResolvedDepth();
    const Engine::Vector3 origin{config->plotWidth / 2.0f, config->plotHeight / 2.0f, 0.0f};
    float angle = StartAngle;
    for (std::size_t i = 0; i < series->points.size(); ++i) {
        const Data::DataPoint& point = series->points[i];
        if (!(point.value > 0.0f)) continue;
        // Values 3, -1 and 1 sum to 4: the first slice sweeps 270 degrees from 90, and the third
        // point takes the remaining 90 from 360.
        const float sweep = point.value / sum * 360.0f;
        slices.push_back({&point, series, PaletteUtility::ColorAt(static_cast<int>(i)), angle, sweep, inner, radius, depth, origin});
        angle += sweep;
    }
    return slices;
}

}  // namespace DataViz::Visualization::Geometry
