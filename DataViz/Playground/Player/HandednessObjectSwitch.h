#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Events/Event.h"

namespace DataViz::Playground {

// Shows one list of objects to right-handed players and another to left-handed ones, following the
// player's handedness (PlayerHandedness) while enabled, from the moment it is enabled.
class HandednessObjectSwitch : public Engine::Component {
public:
    // Absent entries are skipped.
    std::vector<Engine::Ref<Engine::SceneObject>> rightHandedObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> leftHandedObjects;

    // Right-handed objects active exactly when not left-handed, left-handed ones exactly when so.
    void Apply(bool leftHanded);
    // The same for any two lists (the rig's hand objects too).
    static void Show(const std::vector<Engine::Ref<Engine::SceneObject>>& rightHanded,
                     const std::vector<Engine::Ref<Engine::SceneObject>>& leftHanded, bool isLeftHanded);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription onChanged;
};

}  // namespace DataViz::Playground
