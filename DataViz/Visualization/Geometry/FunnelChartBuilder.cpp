#include "DataViz/Visualization/Geometry/FunnelChartBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DataViz/Visualization/Host/PaletteUtility.h"

namespace DataViz::Visualization::Geometry {

namespace {

// The sort key: a value that is not a number goes last, so the order stays a strict one.
float Rank(const Data::DataPoint* point) {
    return std::isnan(point->value) ? -std::numeric_limits<float>::infinity() : point->value;
}

}  // namespace

std::vector<FunnelSegment> FunnelChartBuilder::Build(const Data::DataSeries* series, const ChartVisualizationConfig* config,
                                                     float segmentGap) {
    std::vector<FunnelSegment> segments;
    if (series == nullptr || series->points.empty() || config == nullptr) return segments;
    std::vector<const Data::DataPoint*> sorted;
    sorted.reserve(series->points.size());
    for (const auto& point : series->points) sorted.push_back(&point);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Data::DataPoint* a, const Data::DataPoint* b) { return Rank(a) > Rank(b); });
    const float top = sorted.front()->value;
    if (!(top > 0.0f)) return segments;

    const auto n = static_cast<int>(sorted.size());
    const float width = config->plotWidth;
    const float plotHeight = config->plotHeight;
    // Past about 48 segments the authored gap alone would fill the height; half of it at most
    // leaves every segment at least a half share.
    float gap = std::max(segmentGap, 0.0f);
    if (n > 1) gap = std::min(gap, std::max(plotHeight, 0.0f) / (2.0f * static_cast<float>(n - 1)));
    const float h = (plotHeight - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
    const float depth = config->ResolvedDepth();

    segments.reserve(sorted.size());
    for (int k = 0; k < n; ++k) {
        const Data::DataPoint& point = *sorted[static_cast<std::size_t>(k)];
        const float above = k == 0 ? 1.0f : sorted[static_cast<std::size_t>(k - 1)]->value / top;
        segments.push_back({&point, series, PaletteUtility::ColorAt(k),
                            {width / 2.0f, plotHeight - h / 2.0f - static_cast<float>(k) * (h + gap), 0.0f},
                            std::max(width * above, MinTopWidth), std::max(width * point.value / top, MinBottomWidth), h, depth});
    }
    return segments;
}

}  // namespace DataViz::Visualization::Geometry
