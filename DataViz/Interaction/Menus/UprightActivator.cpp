#include "DataViz/Interaction/Menus/UprightActivator.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"

namespace DataViz::Interaction {

void UprightActivator::Update() {
    Engine::SceneObject* shown = target.Get();
    if (shown == nullptr) return;
    const float limit = std::cos(Engine::Mathf::Clamp(maxAngle, 0.0f, 180.0f) * Engine::Mathf::Deg2Rad);
    const bool upright = Engine::Vector3::Dot(GetTransform().Up(), Engine::Vector3::Up) >= limit;
    if (*lastState == upright) return;
    *lastState = upright;
    shown->SetActive(upright);
}

}  // namespace DataViz::Interaction
