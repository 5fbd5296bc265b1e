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

constexpr Vector3 BasinCentre{3.4f, 0, 4.2f};
constexpr Vector3 BasinSize{4, 1.25f, 3};

// A stone rim around the water, as high as the water can rise.
void Basin(SceneObject& parent) {
    const Color stone{0.58f, 0.56f, 0.52f};
    const float wall = 0.12f;
    const Vector3 c = BasinCentre;
    Surroundings::Block("RimFront", {c.x, 0, c.z - BasinSize.z / 2}, {BasinSize.x, BasinSize.y, wall}, stone, &parent);
    Surroundings::Block("RimBack", {c.x, 0, c.z + BasinSize.z / 2}, {BasinSize.x, BasinSize.y, wall}, stone, &parent);
    Surroundings::Block("RimLeft", {c.x - BasinSize.x / 2, 0, c.z}, {wall, BasinSize.y, BasinSize.z}, stone, &parent);
    Surroundings::Block("RimRight", {c.x + BasinSize.x / 2, 0, c.z}, {wall, BasinSize.y, BasinSize.z}, stone, &parent);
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
    SceneObject& water = Visualization::PrimitiveFactory::CreateBox(
        {BasinCentre.x, 0.05f, BasinCentre.z}, {BasinSize.x - 0.2f, 0.06f, BasinSize.z - 0.2f}, Color(0.20f, 0.45f, 0.80f, 0.8f),
        nullptr, "Water");
    auto& level = water.AddComponent<Visualization::Spatial::WaterLevelTarget>();
    level.minY = 0.05f;
    level.maxY = BasinSize.y - 0.05f;
    level.dataTag = Data::Sources::EventRollupDefinition::Climate().tag;

    SceneObject& street = SceneObject::Create("Street");
    House(street, "HouseLeft", {-5, 0, 6}, Color(0.85f, 0.80f, 0.68f));
    House(street, "HouseMiddle", {-1, 0, 8.5f}, Color(0.72f, 0.80f, 0.86f));
    House(street, "HouseRight", {7.5f, 0, 7}, Color(0.88f, 0.74f, 0.62f));
}

}  // namespace DataViz::Scenes
