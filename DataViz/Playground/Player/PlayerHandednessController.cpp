#include "DataViz/Playground/Player/PlayerHandednessController.h"

#include "DataViz/Playground/Player/HandednessObjectSwitch.h"
#include "DataViz/Playground/Player/PlayerHandedness.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/XR/Teleporter.h"

namespace DataViz::Playground {

namespace {

Engine::Ref<PlayerHandednessController>& TheInstance() {
    static Engine::ProcessStatic<Engine::Ref<PlayerHandednessController>> instance;
    return *instance;
}

// The first binding of the action becomes path; an action without bindings stays as it is.
void OverrideFirstBinding(Engine::InputActionReference* action, std::string_view path) {
    if (action != nullptr && !action->Action().Bindings().empty()) action->Action().ApplyBindingOverride(0, path);
}

}  // namespace

PlayerHandednessController* PlayerHandednessController::Instance() { return TheInstance().Get(); }

void PlayerHandednessController::Awake() {
    TheInstance() = this;
    FindTeleportParts();
    Apply(PlayerHandedness::IsLeftHanded());
}

void PlayerHandednessController::OnEnable() {
    onChanged = PlayerHandedness::Changed().Subscribe(*this, [this](bool leftHanded) { Apply(leftHanded); });
}

void PlayerHandednessController::OnDisable() {
    onChanged.Unsubscribe();
    if (TheInstance() == this) TheInstance() = nullptr;
}

void PlayerHandednessController::FindTeleportParts() {
    if (teleporterLink && teleportPointer) return;
    // The right-hand parent may be left unset: then no link counts as its sibling.
    const Engine::Transform* rightSide = teleporterParentRight ? teleporterParentRight->GetParent() : nullptr;
    for (Engine::TeleporterLink* link : GetComponentsInChildren<Engine::TeleporterLink>(true)) {
        if (rightSide != nullptr && link->GetTransform().GetParent() == rightSide) {
            teleporterLink = link;
            teleportPointer = &link->GetTransform();
            break;
        }
        if (!teleporterLink) {
            teleporterLink = link;
            teleportPointer = &link->GetTransform();
        }
    }
    if (teleporterLink && !teleportPointer) teleportPointer = &teleporterLink->GetTransform();
}

void PlayerHandednessController::Apply(bool leftHanded) {
    HandednessObjectSwitch::Show(rightHandedObjects, leftHandedObjects, leftHanded);
    MovePointerTo(leftHanded ? teleporterParentLeft.Get() : teleporterParentRight.Get());
    ApplyTeleportBindings(leftHanded);
}

void PlayerHandednessController::MovePointerTo(Engine::Transform* parent) {
    Engine::Transform* pointer = teleportPointer.Get();
    if (pointer == nullptr || parent == nullptr) return;
    if (Engine::TeleporterLink* link = teleporterLink.Get()) {
        Engine::Teleporter* teleporter = link->teleporter ? link->teleporter.Get() : link->GetComponent<Engine::Teleporter>();
        if (teleporter != nullptr) teleporter->CancelTeleport();
    }
    pointer->SetParent(parent, Engine::ParentPose::KeepLocal);
    pointer->SetLocalPosition(Engine::Vector3::Zero);
    pointer->SetLocalRotation(Engine::Quaternion::Identity);
}

void PlayerHandednessController::ApplyTeleportBindings(bool leftHanded) {
    Engine::TeleporterLink* link = teleporterLink.Get();
    if (link == nullptr) return;
    const std::string_view path = leftHanded ? LeftHandTeleportPath : RightHandTeleportPath;
    OverrideFirstBinding(link->startTeleportAction.Get(), path);
    OverrideFirstBinding(link->finishTeleportAction.Get(), path);
}

}  // namespace DataViz::Playground
