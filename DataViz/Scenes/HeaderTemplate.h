#pragma once

#include <string>

#include "DataViz/Visualization/Elements/VizHeaderElement.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Scenes {

// The header above a visualization as a scene authors it, inactive: a canvas of 720 x 110 pixels
// with a dark "Background", the "Title" in its upper part and the "Caption" below it. The stage
// and the drill-down panel clone it and scale the clone to their frames.
class HeaderTemplate {
public:
    static constexpr float DefaultMetresPerPixel = 0.0025f;

    static Visualization::Elements::VizHeaderElement& Author(Engine::SceneObject* parent, const std::string& name = "VizHeader",
                                                             float metresPerPixel = DefaultMetresPerPixel);
};

}  // namespace DataViz::Scenes
