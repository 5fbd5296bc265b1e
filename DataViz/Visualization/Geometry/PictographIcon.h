#pragma once

#include "DataViz/Data/Fwd.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Geometry {

// One icon of a pictograph column, in the view's local metres.
struct PictographIcon {
    const Data::DataPoint* point = nullptr;
    const Data::DataSeries* series = nullptr;
    Engine::Color color;
    // The icon's centre.
    Engine::Vector3 position;
    // The icon's local scale.
    Engine::Vector3 size;
};

}  // namespace DataViz::Visualization::Geometry
