#pragma once

#include "DataViz/Data/Fwd.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Geometry {

// The marker of one point of a line chart, in the view's local metres.
struct LineMark {
    const Data::DataPoint* point = nullptr;
    const Data::DataSeries* series = nullptr;
    Engine::Color color;
    Engine::Vector3 position;
    float markerSize = 0.0f;
};

}  // namespace DataViz::Visualization::Geometry
