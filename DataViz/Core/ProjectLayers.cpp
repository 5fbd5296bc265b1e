#include "DataViz/Core/ProjectLayers.h"

#include "Engine/Physics/Layers.h"

namespace DataViz {

void ProjectLayers::Define() {
    Engine::Layers::Define(Grabbable, "Grabbable");
    Engine::Layers::Define(NoCollideWithPlayer, "NoCollideWithPlayer");
    Engine::Layers::Define(Ground, "Ground");
}

}  // namespace DataViz
