#pragma once

#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerModule.h"

namespace TestSupport {

// A main camera at the origin looking along +z, an event system, and world-space canvases facing it,
// each 4 m by 2 m (400 x 200 pixels at 0.01 m per pixel) with a graphic ray caster. Make it inside a
// RuntimeFixture test.
struct UiScene {
    Engine::Camera& camera;
    Engine::EventSystem& eventSystem;

    UiScene();

    // A canvas centred at (0, 0, z).
    Engine::Canvas& AddCanvas(const std::string& name, float z);
    // An image of size pixels, its centre at position pixels from the parent's centre.
    static Engine::Image& AddImage(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position,
                                   Engine::Vector2 size);
    // Where the camera sees a world point, or the middle of a rectangle, on the screen.
    Engine::Vector2 ScreenPoint(Engine::Vector3 world) const;
    Engine::Vector2 ScreenPointOf(const Engine::SceneObject& object) const;
    // One frame of the pointer at the object's middle, pressed and released in it.
    void ClickOn(Engine::PointerModule& pointer, const Engine::SceneObject& object);
    // A right hand at the origin aims at the middle of the object for a frame, then presses and
    // releases its select button in the next: a press through the hand UI input module, which the
    // event system must carry, as must the scene a hand pointer.
    static void PressWithRightHand(const Engine::SceneObject& object);
};

}  // namespace TestSupport
