#pragma once

#include <vector>

#include "DataViz/Data/Sources/Catalog/DatasetPictograph.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Scenes {

// The pictograph icons a catalog offers, authored inactive under "PictographTemplates": a house for
// households, a person for people counted, a tree for landscape features. Each icon fills the unit
// cube around its origin, so the pictograph's icon size is its size.
class PictographIcons {
public:
    // The icons under parent and the catalog entries that name them.
    static std::vector<Data::Sources::DatasetPictograph> Author(Engine::SceneObject& parent);
};

}  // namespace DataViz::Scenes
