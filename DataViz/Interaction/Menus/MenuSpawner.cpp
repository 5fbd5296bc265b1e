#include "DataViz/Interaction/Menus/MenuSpawner.h"

#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Input/ControlPath.h"
#include "Engine/Input/Keyboard.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/XR/HandUiInputModule.h"

namespace DataViz::Interaction {

namespace {
// A flattened forward shorter than this (squared) has no heading to speak of.
constexpr float NoHeading = 0.0001f;

template <typename T>
void RemoveAtFrameEnd(T* component) {
    if (component == nullptr) return;
    component->SetEnabled(false);
    Engine::Destroy(component);
}
}  // namespace

Engine::Quaternion MenuSpawner::SpawnRotation(const Engine::Transform& point, bool keepUpright) {
    if (!keepUpright) return point.GetRotation();
    const Engine::Vector3 flat = Engine::Vector3::ProjectOnPlane(point.Forward(), Engine::Vector3::Up);
    if (flat.SqrMagnitude() > NoHeading) return Engine::Quaternion::LookRotation(flat, Engine::Vector3::Up);
    return point.GetRotation();
}

void MenuSpawner::StripMenuEventSystems(Engine::SceneObject* menuRoot) {
    if (menuRoot == nullptr) return;
    // Only the components: an event system may share its object with the menu's root or panel.
    for (Engine::EventSystem* system : menuRoot->GetComponentsInChildren<Engine::EventSystem>(true)) {
        for (Engine::HandUiInputModule* module : system->GetComponents<Engine::HandUiInputModule>()) RemoveAtFrameEnd(module);
        RemoveAtFrameEnd(system);
    }
}

void MenuSpawner::OnEnable() {
    if (!toggleAction) return;
    Engine::InputAction& action = toggleAction->Action();
    action.Enable();
    onToggle = action.Performed().Subscribe(*this, [this](const Engine::InputActionContext& context) { OnToggle(context); });
}

void MenuSpawner::OnDisable() { onToggle.Unsubscribe(); }

void MenuSpawner::OnToggle(const Engine::InputActionContext&) { Toggle(); }

void MenuSpawner::Update() {
    if (DesktopKeyWentDown()) Toggle();
}

bool MenuSpawner::DesktopKeyWentDown() const {
    if (debugToggleKey == Engine::Key::None || !DebugMovement::IsDrivingDesktopUi()) return false;
    const Engine::Keyboard* keyboard = Engine::Keyboard::Current();
    if (keyboard == nullptr || !keyboard->WasPressedThisFrame(debugToggleKey)) return false;
    // The toggle action took this press already.
    return !(toggleAction && toggleAction->Action().ListensTo(Engine::ControlPath::Of(debugToggleKey)));
}

void MenuSpawner::Toggle() {
    const Engine::SceneObject* menu = spawned->Get();
    if (menu != nullptr && menu->IsActiveSelf())
        Despawn();
    else
        Spawn();
}

void MenuSpawner::Spawn() {
    if (!menuTemplate) return;
    const Engine::Transform& point = spawnPoint ? *spawnPoint : GetTransform();
    const Engine::Vector3 position = point.GetPosition();
    const Engine::Quaternion rotation = SpawnRotation(point, keepUpright);
    Engine::SceneObject* menu = spawned->Get();
    if (menu == nullptr || menu->IsGoing()) {
        menu = &Engine::Instantiate(*menuTemplate, position, rotation);
        *spawned = menu;
        StripMenuEventSystems(menu);
        Visualization::IVisualizationStage::Resolve().AdoptMenu(menu);
    } else {
        menu->GetTransform().SetPositionAndRotation(position, rotation);
    }
    menu->SetActive(true);
    *menuVisible = true;
}

void MenuSpawner::Despawn() {
    Engine::SceneObject* menu = spawned->Get();
    if (menu == nullptr) return;
    menu->SetActive(false);
    *menuVisible = false;
}

void MenuSpawner::SetMenuUiVisible(bool visible) {
    if (Engine::SceneObject* menu = spawned->Get()) menu->SetActive(visible);
}

}  // namespace DataViz::Interaction
