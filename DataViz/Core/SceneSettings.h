#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Component.h"

namespace DataViz {

// The scene's preferences for the control panel. The last instance enabled is the active one.
class SceneSettings : public Engine::Component {
public:
    // Authored. "API data type shown first and selected by default when the data panel opens
    // (food-security, climate, deforestation, citizen-reporter)."
    std::string mainDataset = "food-security";

    // The active instance, or none.
    static SceneSettings* Active();
    // The active instance's mainDataset trimmed; none without an active instance or when it is blank.
    static std::optional<std::string> MainDatasetId();
    // The active instance's value, not this instance's own field.
    std::optional<std::string> MainDataset() const { return MainDatasetId(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace DataViz
