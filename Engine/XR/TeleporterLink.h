#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Events/Event.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/XR/Teleporter.h"

namespace Engine {

// Drives a teleporter from two input actions: the start action's press begins a teleport (its
// Performed), the finish action's release finishes it (its Canceled). Both may be bound to one
// button, so the aim starts when the button goes down and the player moves when it comes up. While
// enabled it enables both actions and listens to them; disabled, it stops listening (the actions
// stay enabled). Without an authored teleporter it drives the one on its own object.
class TeleporterLink : public Component {
public:
    Ref<Teleporter> teleporter;
    Ref<InputActionReference> startTeleportAction;
    Ref<InputActionReference> finishTeleportAction;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription onStart_;
    Subscription onFinish_;
};

}  // namespace Engine
