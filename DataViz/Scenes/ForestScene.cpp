#include "DataViz/Scenes/ForestScene.h"

#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Scenes/CommonScene.h"
#include "DataViz/Scenes/Surroundings.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Spatial/SpawnVolume.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Scenes {

namespace {

using Engine::Color;
using Engine::Vector3;
using Visualization::PrimitiveFactory;

void StandingTree(Engine::SceneObject& parent, Vector3 at, float height) {
    Engine::SceneObject& tree = parent.CreateChild("Tree");
    tree.GetTransform().SetPosition(at);
    PrimitiveFactory::CreateCylinder({0, height * 0.3f, 0}, {0.25f, height * 0.3f, 0.25f}, Color(0.42f, 0.30f, 0.20f),
                                     &tree.GetTransform(), "Trunk");
    PrimitiveFactory::CreateSphere({0, height * 0.75f, 0}, height * 0.55f, Color(0.20f, 0.48f, 0.24f),
                                   &tree.GetTransform(), "Crown");
}

}  // namespace

void ForestScene::Author(const ApplicationSettings& settings) {
    CommonScene::Author({.sky = Color(0.62f, 0.76f, 0.86f), .ground = Color(0.30f, 0.45f, 0.24f)}, settings);
    // To the right of the stage, in view of the player.
    Engine::SceneObject& clearing = Engine::SceneObject::Create("TreeSpawnArea");
    clearing.GetTransform().SetPosition({3.2f, 0, 4.5f});
    auto& volume = clearing.AddComponent<Visualization::Spatial::SpawnVolume>();
    volume.size = {4.5f, 0.2f, 4};
    volume.dataTag = Data::Sources::EventRollupDefinition::Deforestation().tag;

    Engine::SceneObject& woods = Engine::SceneObject::Create("Woods");
    const Vector3 places[] = {{-4, 0, 6}, {-6, 0, 3}, {-2.5f, 0, 8}, {6.5f, 0, 8}, {7, 0, 2}, {0.5f, 0, 9}, {-7, 0, 8}};
    float height = 3.2f;
    for (const Vector3& at : places) {
        StandingTree(woods, at, height);
        height = height > 4 ? 3 : height + 0.4f;
    }
}

}  // namespace DataViz::Scenes
