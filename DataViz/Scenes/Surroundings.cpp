#include "DataViz/Scenes/Surroundings.h"

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/RenderSettings.h"

namespace DataViz::Scenes {

using Visualization::PrimitiveFactory;

Engine::SceneObject& Surroundings::Author(const Look& look) {
    Engine::RenderSettings::SetBackground(look.sky);
    Engine::Lighting lighting;
    lighting.direction = {0.35f, -1.0f, 0.6f};
    lighting.color = look.sun;
    lighting.ambient = look.ambient;
    Engine::RenderSettings::SetLighting(lighting);
    // Its top face at y = 0.
    Engine::SceneObject& ground =
        PrimitiveFactory::CreateBox({0, -0.05f, 0}, {GroundSize, 0.1f, GroundSize}, look.ground, nullptr, "Ground");
    ground.SetLayer(ProjectLayers::Ground);
    return ground;
}

Engine::SceneObject& Surroundings::Block(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                                         Engine::Color color, Engine::SceneObject* parent) {
    const Engine::Vector3 centre{position.x, position.y + size.y / 2, position.z};
    return PrimitiveFactory::CreateBox(centre, size, color, parent != nullptr ? &parent->GetTransform() : nullptr, name);
}

}  // namespace DataViz::Scenes
