#pragma once

#include "DataViz/Data/Fwd.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Geometry {

// One slice of a pie: angles in degrees in the view's x-y plane from +x towards +y, lengths in metres.
struct SlicePrimitive {
    const Data::DataPoint* point = nullptr;
    const Data::DataSeries* series = nullptr;
    Engine::Color color;
    float startAngle = 0.0f;
    float sweepAngle = 0.0f;
    float innerRadius = 0.0f;
    float outerRadius = 0.0f;
    float depth = 0.0f;
    // The centre of the pie, view-local.
    Engine::Vector3 origin;
};

}  // namespace DataViz::Visualization::Geometry
