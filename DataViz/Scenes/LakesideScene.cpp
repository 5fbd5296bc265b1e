#include "DataViz/Scenes/LakesideScene.h"

#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Scenes/CommonScene.h"
#include "DataViz/Scenes/Surroundings.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

constexpr Vector3 BasinCentre{4.2f, 0, 5.5f};
constexpr Vector3 BasinSize{4, 0.3f, 3};
// The water is a column whose top is its surface: at rest just above the ground, risen by as much
// as MaxRise.
constexpr float WaterDepth = 2.4f;
constexpr float RestSurface = 0.05f;
constexpr float MaxRise = 1.2f;

// A low stone rim around the water.
void Basin(SceneObject& parent) {
    const Color stone{0.58f, 0.56f, 0.52f};
    const float wall = 0.15f;
    const Vector3 c = BasinCentre;
    const float width = BasinSize.x + wall;
    const float depth = BasinSize.z + wall;
    Surroundings::Block("RimFront", {c.x, 0, c.z - BasinSize.z / 2}, {width, BasinSize.y, wall}, stone, &parent);
    Surroundings::Block("RimBack", {c.x, 0, c.z + BasinSize.z / 2}, {width, BasinSize.y, wall}, stone, &parent);
    Surroundings::Block("RimLeft", {c.x - BasinSize.x / 2, 0, c.z}, {wall, BasinSize.y, depth}, stone, &parent);
    Surroundings::Block("RimRight", {c.x + BasinSize.x / 2, 0, c.z}, {wall, BasinSize.y, depth}, stone, &parent);
}

void House(SceneObject& parent, const char* name, Vector3 at, Color walls) {
    SceneObject& house = parent.CreateChild(name);
    house.GetTransform().SetPosition(at);
    Surroundings::Block("Walls", {0, 0, 0}, {3, 2.6f, 3}, walls, &house);
    Surroundings::Block("Roof", {0, 2.6f, 0}, {3.3f, 0.5f, 3.3f}, Color(0.55f, 0.22f, 0.18f), &house);
}

}  // namespace

void LakesideScene::Author(const ApplicationSettings& settings) {
    CommonScene::Author({.sky = Color(0.58f, 0.70f, 0.84f), .ground = Color(0.45f, 0.50f, 0.40f)}, settings);
    SceneObject& lake = SceneObject::Create("Lake");
    Basin(lake);
    const float restCentre = RestSurface - WaterDepth / 2;
    SceneObject& water = Visualization::PrimitiveFactory::CreateBox(
        {BasinCentre.x, restCentre, BasinCentre.z}, {BasinSize.x - 0.1f, WaterDepth, BasinSize.z - 0.1f},
        Color(0.20f, 0.45f, 0.80f, 0.75f), nullptr, "Water");
    auto& level = water.AddComponent<Visualization::Spatial::WaterLevelTarget>();
    level.minY = restCentre;
    level.maxY = restCentre + MaxRise;
    level.dataTag = Data::Sources::EventRollupDefinition::Climate().tag;

    SceneObject& street = SceneObject::Create("Street");
    House(street, "HouseLeft", {-5.5f, 0, 7}, Color(0.85f, 0.80f, 0.68f));
    House(street, "HouseMiddle", {-1, 0, 10}, Color(0.72f, 0.80f, 0.86f));
    House(street, "HouseRight", {9, 0, 9}, Color(0.88f, 0.74f, 0.62f));
}

}  // namespace DataViz::Scenes
