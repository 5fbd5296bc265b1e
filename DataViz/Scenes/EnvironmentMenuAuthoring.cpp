#include "DataViz/Scenes/EnvironmentMenuAuthoring.h"

#include <iterator>
#include <string>

#include "DataViz/Playground/Environment/EnvironmentMenu.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "DataViz/Scenes/SceneLayout.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

namespace {

constexpr float MetresPerPixel = 0.001f;
constexpr Engine::Vector2 CanvasPixels{360, 330};

struct Choice {
    const char* name;
    std::string_view scene;
};
constexpr Choice Choices[] = {{"Plaza", ApplicationScenes::Main}, {"Forest", ApplicationScenes::Forest},
                              {"Lakeside", ApplicationScenes::Lakeside}};

}  // namespace

Playground::EnvironmentMenu& EnvironmentMenuAuthoring::Author(Engine::Vector3 position, Engine::Vector3 spawn) {
    Engine::SceneObject& root = Engine::SceneObject::Create("EnvironmentMenu");
    root.GetTransform().SetPositionAndRotation(position, SceneLayout::Facing(position, spawn));
    root.SetActive(false);
    auto& menu = root.AddComponent<Playground::EnvironmentMenu>();
    Engine::SceneObject& canvas = UiAuthoring::WorldCanvas(root, CanvasPixels, MetresPerPixel, UiAuthoring::PanelColor).GetSceneObject();

    Engine::UiTextLabel& current = UiAuthoring::Text(canvas, "CurrentlySelected", 22, UiAuthoring::TextColor);
    current.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    current.raycastTarget = false;
    UiAuthoring::Place(current.GetSceneObject(), {0, 0.72f}, {1, 1}, {16, 8});
    menu.currentlySelectedLabel = current;

    const float share = 0.72f / static_cast<float>(std::size(Choices));
    for (std::size_t i = 0; i < std::size(Choices); ++i) {
        const std::string name = Choices[i].name;
        Engine::Button& button = UiAuthoring::LabelledButton(canvas, name + "Button", name, 24);
        const float top = 0.72f - share * static_cast<float>(i);
        UiAuthoring::Place(button.GetSceneObject(), {0, top - share}, {1, top}, {24, 8});
        menu.environments.push_back({Choices[i].name, nullptr, std::string(Choices[i].scene), button});
    }
    root.SetActive(true);
    return menu;
}

}  // namespace DataViz::Scenes
