#pragma once

#include "DataViz/Data/AggregateMode.h"
#include "DataViz/Data/DataSeries.h"

namespace DataViz::Data {

// Aggregates, ranges and extremes over the values of a series, in single precision.
class SeriesStats {
public:
    // 0 for an absent or empty series; an unknown mode behaves as First.
    static float Aggregate(const DataSeries* series, AggregateMode mode);
    static float Sum(const DataSeries* series) { return Aggregate(series, AggregateMode::Sum); }
    static float Average(const DataSeries* series) { return Aggregate(series, AggregateMode::Average); }
    static float Min(const DataSeries* series) { return Aggregate(series, AggregateMode::Min); }
    static float Max(const DataSeries* series) { return Aggregate(series, AggregateMode::Max); }
    // Min and max, widened to min + 1 when they are (nearly) equal so the range is never empty.
    static void GetRange(const DataSeries* series, float& min, float& max);
    // The earliest point with the smallest (findMin) or largest value; none for an empty series.
    static const DataPoint* FindExtreme(const DataSeries* series, bool findMin);
};

}  // namespace DataViz::Data
