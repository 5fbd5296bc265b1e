#include "DataViz/SceneScripts/DynamicEnvironmentChanger.h"

#include <cmath>
#include <cstddef>

#include "Engine/Math/Mathf.h"

using namespace Engine;

namespace {
constexpr float MaxPercentage = 100;
}

void DynamicEnvironmentChanger::SetPercentage(float value) {
    if (std::isnan(value)) return;
    percentage = Mathf::Clamp(value, 0.0f, MaxPercentage);
    Apply();
}

void DynamicEnvironmentChanger::Apply() {
    const float share = (std::isnan(percentage) ? 0.0f : Mathf::Clamp(percentage, 0.0f, MaxPercentage)) / MaxPercentage;
    for (const SceneObjectGroup& group : enableGroups) SetActiveByPercent(group, share, true);
    for (const SceneObjectGroup& group : disableGroups) SetActiveByPercent(group, share, false);
}

void DynamicEnvironmentChanger::SetActiveByPercent(const SceneObjectGroup& group, float share, bool enable) {
    const std::size_t count = group.objects.size();
    if (count == 0) return;
    // In single precision, as the share was given: 10 × 0.35 is 3.5 there, which goes to 4.
    const float scaled = static_cast<float>(count) * share;
    const std::size_t shown = static_cast<std::size_t>(Mathf::RoundToInt(scaled));
    for (std::size_t i = 0; i < count; ++i)
        if (SceneObject* object = group.objects[i].Get()) object->SetActive((i < shown) == enable);
}
