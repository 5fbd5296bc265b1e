#pragma once

#include <vector>

#include "DataViz/SceneScripts/SceneObjectGroup.h"
#include "Engine/Core/Component.h"

// Furnishes an environment by a percentage: of each enable group it shows the first share of the
// objects and hides the rest; of each disable group it hides the first share and shows the rest.
// The share of n objects is n × percentage / 100 rounded to the nearest whole count, a half to the
// even one (10 objects at 25 % give 2, at 35 % give 4). Applies before its first frame, whenever the
// percentage is set, and when its authored values are validated.
class DynamicEnvironmentChanger : public Engine::Component {
public:
    std::vector<SceneObjectGroup> enableGroups;
    std::vector<SceneObjectGroup> disableGroups;
    // 0 to 100.
    float percentage = 0;

    float Percentage() const { return percentage; }
    // Clamped to 0 to 100 and applied at once; a value that is not a number changes nothing.
    void SetPercentage(float value);
    void Apply();

protected:
    void Start() override { Apply(); }
    void OnValidate() override { Apply(); }

private:
    // Objects before the share's count are active exactly when enable is set; the rest the opposite.
    static void SetActiveByPercent(const SceneObjectGroup& group, float share, bool enable);
};
