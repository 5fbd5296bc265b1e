#pragma once

#include "DataViz/Data/Fwd.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Geometry {

// One column of a pictograph: the point it stands for and where its label goes, view-local.
struct PictographColumn {
    const Data::DataPoint* point = nullptr;
    Engine::Vector3 labelPosition;
};

}  // namespace DataViz::Visualization::Geometry
