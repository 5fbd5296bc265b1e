#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Input/Key.h"
#include "Engine/Math/Quaternion.h"

namespace DataViz::Interaction {

// Shows and hides the main menu in front of the player. Its toggle action (a controller button,
// bound in authored data) flips it; so does its desktop key while the desktop debug controller
// drives the UI. The first show creates the menu from its template at the spawn point, turned by
// the point's yaw only (unless keepUpright is off), takes the event systems out of it (the scene
// has its own) and hands it to the stage, which adopts the menu's data services; the menu is
// activated after that, so a panel in an inactive template is bound before it wakes. Later shows
// move the same menu back to the spawn point; hiding deactivates it. A destroyed menu is made anew.
//
// A key that the toggle action is bound to as well flips the menu once per press, not twice.
class MenuSpawner : public Engine::Component {
public:
    // The main menu; nothing happens without it.
    Engine::Ref<Engine::SceneObject> menuTemplate;
    // Where the menu spawns; unset: this object.
    Engine::Ref<Engine::Transform> spawnPoint;
    // Its Performed toggles the menu.
    Engine::Ref<Engine::InputActionReference> toggleAction;
    // Toggles only while DebugMovement is driving the desktop UI; Key::None switches the key off.
    Engine::Key debugToggleKey = Engine::Key::Tab;
    // Only the spawn point's yaw, so head pitch and roll do not tilt the menu.
    bool keepUpright = true;

    // With keepUpright, the rotation that looks along the point's forward laid flat, world up as up;
    // the point's own rotation without keepUpright, or when it looks (nearly) straight up or down.
    static Engine::Quaternion SpawnRotation(const Engine::Transform& point, bool keepUpright);
    // Takes the event systems out of everything below the root, inactive objects included: their
    // event-system and input-module components go at the end of the frame (idle until then), their
    // objects stay. Nothing for no root.
    static void StripMenuEventSystems(Engine::SceneObject* menuRoot);

    // Hides the menu when it is shown, else shows it.
    void Toggle();
    void Spawn();
    void Despawn();
    // Activates or deactivates the menu when there is one.
    void SetMenuUiVisible(bool visible);
    void OnToggle(const Engine::InputActionContext& context);

    // The menu made from the template; none before the first show or once destroyed.
    Engine::SceneObject* SpawnedMenu() const { return spawned->Get(); }
    bool IsMenuVisible() const { return *menuVisible; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool DesktopKeyWentDown() const;

    Engine::Transient<Engine::Ref<Engine::SceneObject>> spawned;
    Engine::Transient<bool> menuVisible;
    Engine::Subscription onToggle;
};

}  // namespace DataViz::Interaction
