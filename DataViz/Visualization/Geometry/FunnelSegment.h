#pragma once

#include "DataViz/Data/Fwd.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Geometry {

// One trapezoid segment of a funnel, in the view's local metres.
struct FunnelSegment {
    const Data::DataPoint* point = nullptr;
    const Data::DataSeries* series = nullptr;
    Engine::Color color;
    Engine::Vector3 center;
    float topWidth = 0.0f;
    float bottomWidth = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
};

}  // namespace DataViz::Visualization::Geometry
