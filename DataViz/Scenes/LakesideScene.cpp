#include "DataViz/Scenes/LakesideScene.h"

#include <string>

#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/SceneScripts/DynamicEnvironmentChanger.h"
#include "DataViz/SceneScripts/billboard.h"
#include "DataViz/Scenes/CommonScene.h"
#include "DataViz/Scenes/DoorAuthoring.h"
#include "DataViz/Scenes/Surroundings.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr Vector3 BasinCentre{4.2f, 0, 5.5f};
constexpr Vector3 BasinSize{4, 0.3f, 3};
// The water is a column whose top is its surface: at rest just above the ground, risen by as much
// as MaxRise.
constexpr float WaterDepth = 2.4f;
constexpr float RestSurface = 0.05f;
constexpr float MaxRise = 1.2f;
constexpr int ShoreLampCount = 6;
constexpr Color LitLantern{1.0f, 0.86f, 0.45f, 1};
constexpr Color DarkLantern{0.22f, 0.22f, 0.25f, 1};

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

enum class Entrance { Single, Double };

// A house facing the lake (-z), its front door in a dark doorway that shows when the door stands open.
void House(SceneObject& parent, const char* name, Vector3 at, Color walls, Entrance entrance) {
    SceneObject& house = parent.CreateChild(name);
    house.GetTransform().SetPosition(at);
    Surroundings::Block("Walls", {0, 0, 0}, {3, 2.6f, 3}, walls, &house);
    Surroundings::Block("Roof", {0, 2.6f, 0}, {3.3f, 0.5f, 3.3f}, Color(0.55f, 0.22f, 0.18f), &house);
    const float front = -1.5f;
    const Vector2 size{entrance == Entrance::Double ? 1.4f : 0.9f, 2};
    Surroundings::Block("Doorway", {0, 0, front - 0.005f}, {size.x, size.y, 0.01f}, Color(0.10f, 0.08f, 0.07f), &house);
    const Color wood{0.50f, 0.32f, 0.20f};
    if (entrance == Entrance::Double)
        DoorAuthoring::AuthorDouble(house, "Door", {0, 0, front - 0.04f}, size, wood);
    else
        DoorAuthoring::Author(house, "Door", {0, 0, front - 0.04f}, size, DoorAuthoring::Hinge::Left, wood);
}

// A sign on a post whose board keeps turning its text to the viewer.
void Sign(SceneObject& parent, const char* name, const char* text, Vector3 at) {
    SceneObject& sign = parent.CreateChild(name);
    sign.GetTransform().SetPosition(at);
    Surroundings::Block("Post", {0, 0, 0}, {0.08f, 2.0f, 0.08f}, Color(0.35f, 0.30f, 0.26f), &sign);
    SceneObject& board = sign.CreateChild("Board");
    board.GetTransform().SetLocalPosition({0, 2.3f, 0});
    board.AddComponent<billboard>();
    SceneObject& canvas = UiAuthoring::WorldCanvas(board, {480, 140}, 0.0025f, UiAuthoring::HeaderColor).GetSceneObject();
    Engine::UiTextLabel& label = UiAuthoring::Text(canvas, "Text", 64, UiAuthoring::TextColor, Engine::TextLabel::FontStyle::Bold);
    label.text = text;
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    label.raycastTarget = false;
    UiAuthoring::Stretch(label.GetSceneObject());
}

// Lamps along the far shore: the changer lights the first share of them (its enable group, the lit
// lanterns) and leaves the rest dark (its disable group, the unlit ones at the same places).
DynamicEnvironmentChanger& ShoreLights(SceneObject& parent) {
    SceneObject& lights = parent.CreateChild("ShoreLights");
    SceneObjectGroup lit;
    SceneObjectGroup dark;
    for (int i = 0; i < ShoreLampCount; ++i) {
        SceneObject& lamp = lights.CreateChild("Lamp" + std::to_string(i));
        lamp.GetTransform().SetPosition({BasinCentre.x - 1.8f + 0.72f * static_cast<float>(i), 0, BasinCentre.z + 2});
        Surroundings::Block("Post", {0, 0, 0}, {0.07f, 1.6f, 0.07f}, Color(0.25f, 0.25f, 0.28f), &lamp);
        const Vector3 head{0, 1.72f, 0};
        lit.objects.emplace_back(Visualization::PrimitiveFactory::CreateSphere(head, 0.26f, LitLantern, &lamp.GetTransform(), "Lit"));
        dark.objects.emplace_back(Visualization::PrimitiveFactory::CreateSphere(head, 0.26f, DarkLantern, &lamp.GetTransform(), "Dark"));
    }
    auto& changer = lights.AddComponent<DynamicEnvironmentChanger>();
    changer.enableGroups = {lit};
    changer.disableGroups = {dark};
    changer.percentage = 50;
    return changer;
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
    House(street, "HouseLeft", {-5.5f, 0, 7}, Color(0.85f, 0.80f, 0.68f), Entrance::Double);
    House(street, "HouseMiddle", {-1, 0, 10}, Color(0.72f, 0.80f, 0.86f), Entrance::Single);
    House(street, "HouseRight", {9, 0, 9}, Color(0.88f, 0.74f, 0.62f), Entrance::Single);
    // Right of the stage, their boards above the environment menu's top and clear of the doors.
    Sign(street, "LakeSign", "Lakeside", {7.2f, 0, 3.6f});
    Sign(street, "StreetSign", "Harbour Street", {6.8f, 0, 7.4f});
    ShoreLights(lake);
}

}  // namespace DataViz::Scenes
