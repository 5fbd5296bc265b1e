#include "Engine/XR/TeleporterLink.h"

#include "Engine/Core/SceneObject.h"

namespace Engine {

namespace {

using ActionEvent = GuardedEvent<const InputActionContext&>& (InputAction::*)();

Subscription Listen(const Component& owner, const Ref<InputActionReference>& reference, ActionEvent event,
                    std::function<void()> act) {
    if (!reference) return {};
    InputAction& action = reference->Action();
    action.Enable();
    return (action.*event)().Subscribe(owner, [act = std::move(act)](const InputActionContext&) { act(); });
}

}  // namespace

void TeleporterLink::Awake() {
    if (!teleporter) teleporter = GetComponent<Teleporter>();
}

void TeleporterLink::OnEnable() {
    onStart_ = Listen(*this, startTeleportAction, &InputAction::Performed, [this] {
        if (teleporter) teleporter->BeginTeleport();
    });
    onFinish_ = Listen(*this, finishTeleportAction, &InputAction::Canceled, [this] {
        if (teleporter) teleporter->FinishTeleport();
    });
}

void TeleporterLink::OnDisable() {
    onStart_.Unsubscribe();
    onFinish_.Unsubscribe();
}

}  // namespace Engine
