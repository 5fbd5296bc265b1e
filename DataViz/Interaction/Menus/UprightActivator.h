#pragma once

#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transient.h"

namespace DataViz::Interaction {

// Shows a target (a wrist menu, say) only while its own object is held upright: its up vector within
// maxAngle of world up. Only changes are applied: what other code shows or hides meanwhile stays
// until the upright state changes; enabled again, it applies the current state once more. Nothing
// without a target. The target is another object than this one and those above it, which hiding it
// would stop.
class UprightActivator : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> target;
    // Degrees between this object's up and world up that still count as upright; 0 to 180.
    float maxAngle = 45;

protected:
    void Update() override;
    void OnDisable() override { *lastState = std::nullopt; }

private:
    Engine::Transient<std::optional<bool>> lastState;
};

}  // namespace DataViz::Interaction
