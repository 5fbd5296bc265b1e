#pragma once

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Data::Sources {

// Authored: the pictograph icon of one data set. Data sets without an entry do not offer Pictograph.
struct DatasetPictograph {
    // Compared ordinally ignoring case.
    std::string datasetId;
    // Cloned for each point of that data set.
    Engine::Ref<Engine::SceneObject> iconTemplate;
};

}  // namespace DataViz::Data::Sources
