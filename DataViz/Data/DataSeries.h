#pragma once

#include <string>
#include <vector>

#include "DataViz/Data/DataPoint.h"

namespace DataViz::Data {

// A named run of points in display order; the unit is appended to value texts.
struct DataSeries {
    std::string name;
    std::string unit;
    std::vector<DataPoint> points;

    void EnsureInitialized() {
        for (auto& point : points) point.EnsureInitialized();
    }
};

}  // namespace DataViz::Data
