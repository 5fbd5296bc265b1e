#pragma once

#include <vector>

#include "DataViz/Data/Fwd.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Geometry {

// The line through one series of a line chart: one position per point, in the view's local metres.
struct LineStrip {
    const Data::DataSeries* series = nullptr;
    std::vector<Engine::Vector3> positions;
    Engine::Color color;
    float width = 0.0f;
};

}  // namespace DataViz::Visualization::Geometry
