/*
 * Reduces a series to one number, a range or an extreme point in a single pass over its points.
 * Min and Max go through Aggregate, so GetRange inherits its zero for an absent or empty series
 * and then yields 0 to 1.
 */
#include "DataViz/Data/SeriesStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DataViz::Data {

float SeriesStats::Aggregate(const DataSeries* series, AggregateMode mode) {
    if (series == nullptr || series->points.empty()) return 0.0f;
    const auto& points = series->points;
    switch (mode) {
        case AggregateMode::Latest:
            // Latest means last in stored order; no date is compared.
            return points.back().value;
        case AggregateMode::Sum:
        case AggregateMode::Average: {
            float sum = 0.0f;
            for (const auto& point : points) sum += point.value;
            return mode == AggregateMode::Sum ? sum : sum / static_cast<float>(points.size());
        }
        case AggregateMode::Min:
        case AggregateMode::Max: {
            // Starting from a real value rather than zero keeps the maximum of an all-negative
            // series negative.
            float result = points.front().value;
            for (const auto& point : points) {
                result = mode == AggregateMode::Min ? std::min(result, point.value) : std::max(result, point.value);
            }
            return result;
        }
        case AggregateMode::First:
        default:
            return points.front().value;
    }
}

void SeriesStats::GetRange(const DataSeries* series, float& min, float& max) {
    min = Min(series);
    max = Max(series);
    // The tolerance is a millionth of the larger magnitude. The tiny floor matters when both ends
    // are 0: the tolerance would otherwise be 0 and the strict comparison below would fail.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(min), std::fabs(max)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    if (std::fabs(max - min) < tolerance) max = min + 1.0f;
}

const DataPoint* SeriesStats::FindExtreme(const DataSeries* series, bool findMin) {
    if (series == nullptr || series->points.empty()) return nullptr;
    const DataPoint* best = &series->points.front();
    for (const auto& point : series->points) {
        // Strict comparison keeps the earlier point on a tie.
        if (findMin ? point.value < best->value : point.value > best->value) best = &point;
    }
    return best;
}

}  // namespace DataViz::Data
