#include "DataViz/Scenes/WristMenuAuthoring.h"

#include "DataViz/Interaction/Menus/UprightActivator.h"
#include "DataViz/Playground/Player/OtherSelectionsMenu.h"
#include "DataViz/Playground/Player/PlayerHandednessController.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/XR/Hand.h"

namespace DataViz::Scenes {

namespace {

using Engine::SceneObject;

constexpr Engine::Vector2 PanelPixels{380, 130};
constexpr float MetresPerPixel = 0.0007f;

WristMenuAuthoring::Wrist Author(Engine::Hand& hand, const char* name, float inwards) {
    SceneObject& holder = hand.GetSceneObject().CreateChild(name);
    // Its up is the hand's inner side (the thumb's, towards the body's middle): upright, thumb up.
    holder.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, -inwards * WristMenuAuthoring::Roll));
    Engine::Canvas& canvas = UiAuthoring::CanvasObject("Panel", PanelPixels, MetresPerPixel, &holder);
    SceneObject& panel = canvas.GetSceneObject();
    // Above the wrist, its readable side to the player behind the hand.
    canvas.GetRectTransform().SetLocalPosition({0, 0.08f, -0.05f});
    UiAuthoring::Fill(panel, "Background", UiAuthoring::PanelColor);

    Engine::UiTextLabel& title = UiAuthoring::Text(panel, "Title", 24, UiAuthoring::CaptionColor, Engine::TextLabel::FontStyle::Bold);
    title.text = "Reset";
    title.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    title.raycastTarget = false;
    UiAuthoring::Place(title.GetSceneObject(), {0, 0.6f}, {1, 1}, {12, 4});
    auto& menu = holder.AddComponent<Playground::OtherSelectionsMenu>();
    Engine::Button& stage = UiAuthoring::LabelledButton(panel, "ResetVisualization", "Visualization", 22);
    UiAuthoring::Place(stage.GetSceneObject(), {0, 0}, {0.5f, 0.6f}, {10, 10});
    menu.resetVisualizationButton = stage;
    Engine::Button& location = UiAuthoring::LabelledButton(panel, "ResetLocation", "Location", 22);
    UiAuthoring::Place(location.GetSceneObject(), {0.5f, 0}, {1, 0.6f}, {10, 10});
    menu.resetPlayerLocationButton = location;

    auto& activator = holder.AddComponent<Interaction::UprightActivator>();
    activator.target = panel;
    return {holder, activator, panel, menu};
}

}  // namespace

WristMenuAuthoring::Parts WristMenuAuthoring::Author(const PlayerRigAuthoring::Parts& rig) {
    Wrist left = Scenes::Author(rig.leftHand, "WristMenuLeft", 1);
    Wrist right = Scenes::Author(rig.rightHand, "WristMenuRight", -1);
    rig.handedness.rightHandedObjects.emplace_back(left.holder);
    rig.handedness.leftHandedObjects.emplace_back(right.holder);
    return {left, right};
}

}  // namespace DataViz::Scenes
