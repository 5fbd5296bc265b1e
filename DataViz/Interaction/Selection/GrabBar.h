#pragma once

#include <string_view>

namespace Engine {
class Grabbable;
class SceneObject;
}  // namespace Engine

namespace DataViz::Visualization {

// The physical set-up every grab bar shares (the stage's two bars and the drill-down handle): a
// solid collider, no shadows, the "Grabbable" layer where the scene has it, a kinematic body of
// 0.2 kg without gravity, and a one-hand grabbable that keeps the grab offset, is parented to the
// hand, is never thrown and never breaks off.
class GrabBar {
public:
    static constexpr float Mass = 0.2f;
    static constexpr std::string_view LayerName = "Grabbable";

    // Configures the bar and returns its grabbable (added when missing).
    static Engine::Grabbable& Configure(Engine::SceneObject& bar);
    // Before a hand takes it: the body stops colliding, goes non-kinematic without gravity and
    // stands still. Nothing without a body.
    static void PrepareForGrab(Engine::Grabbable& grabbable);
    // Back at rest: still, no gravity, colliding again, kinematic. Nothing without a body.
    static void Freeze(Engine::SceneObject& bar);
    // The grabbable holds it or is taking it.
    static bool IsInHand(const Engine::SceneObject& bar);
};

}  // namespace DataViz::Visualization
