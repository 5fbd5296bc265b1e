#include "DataViz/Playground/Player/HandednessObjectSwitch.h"

#include "DataViz/Playground/Player/PlayerHandedness.h"

namespace DataViz::Playground {

void HandednessObjectSwitch::Apply(bool leftHanded) { Show(rightHandedObjects, leftHandedObjects, leftHanded); }

void HandednessObjectSwitch::Show(const std::vector<Engine::Ref<Engine::SceneObject>>& rightHanded,
                                  const std::vector<Engine::Ref<Engine::SceneObject>>& leftHanded, bool isLeftHanded) {
    for (const auto& object : rightHanded)
        if (object) object->SetActive(!isLeftHanded);
    for (const auto& object : leftHanded)
        if (object) object->SetActive(isLeftHanded);
}

void HandednessObjectSwitch::OnEnable() {
    onChanged = PlayerHandedness::Changed().Subscribe(*this, [this](bool leftHanded) { Apply(leftHanded); });
    Apply(PlayerHandedness::IsLeftHanded());
}

void HandednessObjectSwitch::OnDisable() { onChanged.Unsubscribe(); }

}  // namespace DataViz::Playground
