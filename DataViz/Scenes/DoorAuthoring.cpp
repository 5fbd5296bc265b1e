#include "DataViz/Scenes/DoorAuthoring.h"

#include "DataViz/SceneScripts/SimpleOpenClose.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/XR/HandPointerInteractable.h"

namespace DataViz::Scenes {

namespace {

using Engine::AnimationClip;
using Engine::AssetRegistry;
using Engine::Quaternion;

AnimationClip& Clip(const std::string& name, Quaternion from, Quaternion to) {
    if (auto* clip = AssetRegistry::Find<AnimationClip>(name)) return *clip;
    auto& clip = AssetRegistry::Create<AnimationClip>(name);
    clip.length = DoorAuthoring::SwingSeconds;
    clip.curves = {{"Hinge", {}, {{0, from}, {DoorAuthoring::SwingSeconds, to}}, {}}};
    return clip;
}

}  // namespace

Engine::AnimatorController& DoorAuthoring::Swing(Hinge hinge) {
    const bool left = hinge == Hinge::Left;
    const std::string side = left ? "Left" : "Right";
    if (auto* controller = AssetRegistry::Find<Engine::AnimatorController>("Door Hinged " + side)) return *controller;
    // The free edge comes towards the front (-z): a left hinge turns by a positive yaw, a right one by a
    // negative one.
    const Quaternion open = Quaternion::Euler(0, left ? OpenAngle : -OpenAngle, 0);
    AnimationClip& opening = Clip("Door Open " + side, Quaternion::Identity, open);
    AnimationClip& closing = Clip("Door Close " + side, open, Quaternion::Identity);
    auto& controller = AssetRegistry::Create<Engine::AnimatorController>("Door Hinged " + side);
    controller.layers = {{"Base", {{Suburb::SimpleOpenClose::CloseState, closing}, {Suburb::SimpleOpenClose::OpenState, opening}}}};
    return controller;
}

DoorAuthoring::Door DoorAuthoring::Author(Engine::SceneObject& parent, const std::string& name, Engine::Vector3 localPosition,
                                          Engine::Vector2 size, Hinge hinge, Engine::Color color) {
    Engine::SceneObject& root = parent.CreateChild(name);
    root.GetTransform().SetLocalPosition(localPosition);
    root.AddComponent<Engine::Animator>().controller = Swing(hinge);
    root.AddComponent<Engine::HandPointerInteractable>();
    auto& script = root.AddComponent<Suburb::SimpleOpenClose>();

    const float side = hinge == Hinge::Left ? 1.0f : -1.0f;
    Engine::SceneObject& hingeObject = root.CreateChild("Hinge");
    hingeObject.GetTransform().SetLocalPosition({-side * size.x / 2, 0, 0});
    Engine::SceneObject& leaf = Visualization::PrimitiveFactory::CreateBox(
        {side * size.x / 2, size.y / 2, 0}, {size.x - 0.02f, size.y, 0.06f}, color, &hingeObject.GetTransform(), "Leaf");
    // A knob by the free edge, so the leaf reads as a door.
    Visualization::PrimitiveFactory::CreateSphere({side * (size.x - 0.12f), size.y * 0.48f, -0.05f}, 0.07f,
                                                  Engine::Color(0.85f, 0.75f, 0.35f), &hingeObject.GetTransform(), "Knob");
    return {root, hingeObject, leaf, script};
}

DoorAuthoring::Door DoorAuthoring::AuthorDouble(Engine::SceneObject& parent, const std::string& name,
                                                Engine::Vector3 localPosition, Engine::Vector2 size, Engine::Color color) {
    Engine::SceneObject& pair = parent.CreateChild(name);
    pair.GetTransform().SetLocalPosition(localPosition);
    const Engine::Vector2 leaf{size.x / 2, size.y};
    Door left = Author(pair, "LeftLeaf", {-leaf.x / 2, 0, 0}, leaf, Hinge::Left, color);
    Door right = Author(pair, "RightLeaf", {leaf.x / 2, 0, 0}, leaf, Hinge::Right, color);
    left.script.animateAdditional = right.root;
    right.script.animateAdditional = left.root;
    return left;
}

}  // namespace DataViz::Scenes
