#pragma once

#include <string>

#include "DataViz/Data/DataSeries.h"
#include "DataViz/Data/DataSet.h"

namespace DataViz::Visualization::Views {

// The layout arithmetic the charts share: the nice value axis, normalisation, axis value texts and
// even spacing along x. All in single-precision floats, like the geometry built from it.
class ChartLayout {
public:
    static constexpr int MaxAxisTicks = 5;

    // An axis from 0 to axisMax with a tick every step.
    struct NiceAxis {
        float axisMax = 1.0f;
        float step = 0.25f;
    };
    struct PlotRange {
        float min = 0.0f;
        float max = 1.0f;
    };

    // The axis for the largest value of every point of every series, counted from 0 (negative
    // values never raise it; no data counts as 0).
    static NiceAxis ComputeNiceAxis(const Data::DataSet* data, int maxTicks = MaxAxisTicks);
    // Steps of 1, 2, 2.5, 5 or 10 times a power of ten, the first that needs at most maxTicks (at
    // least 2) ticks; up to 0.0001 (or NaN) the axis is 0 to 1 in quarters.
    static NiceAxis ComputeNiceAxis(float dataMax, int maxTicks = MaxAxisTicks);
    // Where value lies from min to max, clamped to [0, 1]; 0 for a range of 0.0001 or less.
    static float Normalize(float value, float min, float max);
    // From 0 to 5 % above the largest value; to 1 without points or without a positive value.
    static PlotRange GetPlotRange(const Data::DataSeries* series);
    // Rounded to six decimals (a half to even); from 1000 up a grouped whole number ("N0"), below
    // it up to six decimals ("0.######"), in the current culture.
    static std::string FormatAxisValue(float value);
    // Even spacing: the first of count at 0, the last at width; a single point in the middle.
    static float XAt(int index, int count, float width);
};

}  // namespace DataViz::Visualization::Views
