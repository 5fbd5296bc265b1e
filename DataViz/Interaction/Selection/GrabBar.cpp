#include "DataViz/Interaction/Selection/GrabBar.h"

#include <limits>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/XR/Grabbable.h"

namespace DataViz::Visualization {

namespace {

Engine::Rigidbody* BodyOf(Engine::SceneObject& bar) {
    if (auto* grabbable = bar.GetComponent<Engine::Grabbable>(); grabbable != nullptr && grabbable->Body() != nullptr)
        return grabbable->Body();
    return bar.GetComponent<Engine::Rigidbody>();
}

}  // namespace

Engine::Grabbable& GrabBar::Configure(Engine::SceneObject& bar) {
    if (auto* collider = bar.GetComponent<Engine::Collider>()) collider->isTrigger = false;
    if (auto* renderer = bar.GetComponent<Engine::Renderer>()) {
        renderer->shadowCastingMode = Engine::ShadowCastingMode::Off;
        renderer->receiveShadows = false;
    }
    if (const int layer = Engine::Layers::NameToLayer(LayerName); layer >= 0) bar.SetLayer(layer);

    auto& body = bar.GetOrAddComponent<Engine::Rigidbody>();
    body.mass = Mass;
    body.useGravity = false;
    body.interpolation = Engine::RigidbodyInterpolation::Interpolate;
    body.collisionDetectionMode = Engine::CollisionDetectionMode::ContinuousSpeculative;
    body.isKinematic = true;

    auto& grabbable = bar.GetOrAddComponent<Engine::Grabbable>();
    grabbable.singleHandOnly = true;
    grabbable.instantGrab = true;
    grabbable.maintainGrabOffset = true;
    grabbable.parentToHand = true;
    grabbable.throwPower = 0;
    grabbable.breakForce = std::numeric_limits<float>::infinity();
    grabbable.allowChildGrab = false;
    return grabbable;
}

void GrabBar::PrepareForGrab(Engine::Grabbable& grabbable) {
    Engine::Rigidbody* body = BodyOf(grabbable.GetSceneObject());
    if (body == nullptr) return;
    body->detectCollisions = false;
    body->isKinematic = false;
    body->useGravity = false;
    body->linearVelocity = Engine::Vector3::Zero;
    body->angularVelocity = Engine::Vector3::Zero;
}

void GrabBar::Freeze(Engine::SceneObject& bar) {
    Engine::Rigidbody* body = BodyOf(bar);
    if (body == nullptr) return;
    if (!body->isKinematic) {
        body->linearVelocity = Engine::Vector3::Zero;
        body->angularVelocity = Engine::Vector3::Zero;
    }
    body->useGravity = false;
    body->detectCollisions = true;
    body->isKinematic = true;
}

bool GrabBar::IsInHand(const Engine::SceneObject& bar) {
    const auto* grabbable = bar.GetComponent<Engine::Grabbable>();
    return grabbable != nullptr && (grabbable->IsHeld() || grabbable->IsBeingGrabbed());
}

}  // namespace DataViz::Visualization
