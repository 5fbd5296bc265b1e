#pragma once

#include "DataViz/Data/Fwd.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Geometry {

// One bar of a bar chart, in the view's local metres. The point and series are the data set's own.
struct BarPrimitive {
    const Data::DataPoint* point = nullptr;
    const Data::DataSeries* series = nullptr;
    Engine::Color color;
    Engine::Vector3 center;
    // Full extents.
    Engine::Vector3 size;
};

}  // namespace DataViz::Visualization::Geometry
