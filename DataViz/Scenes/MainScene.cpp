#include "DataViz/Scenes/MainScene.h"

#include "DataViz/Scenes/CommonScene.h"
#include "DataViz/Scenes/Surroundings.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Scenes {

namespace {

using Engine::Color;

// Low benches and planters around the plaza, so the ground reads as a place and not a void.
void Furnish() {
    Engine::SceneObject& plaza = Engine::SceneObject::Create("Plaza");
    const Color stone{0.62f, 0.60f, 0.56f};
    const Color planter{0.36f, 0.52f, 0.30f};
    Surroundings::Block("Paving", {0, 0, 1.5f}, {7, 0.02f, 7}, Color(0.52f, 0.52f, 0.50f), &plaza);
    Surroundings::Block("BenchLeft", {-3.2f, 0, 2.5f}, {0.5f, 0.45f, 2.2f}, stone, &plaza);
    Surroundings::Block("BenchRight", {3.2f, 0, 2.5f}, {0.5f, 0.45f, 2.2f}, stone, &plaza);
    Surroundings::Block("PlanterBack", {0, 0, 5.5f}, {5, 0.6f, 0.6f}, planter, &plaza);
}

}  // namespace

void MainScene::Author(const ApplicationSettings& settings) {
    CommonScene::Author({.sky = Color(0.55f, 0.72f, 0.90f), .ground = Color(0.38f, 0.50f, 0.34f)}, settings);
    Furnish();
}

}  // namespace DataViz::Scenes
