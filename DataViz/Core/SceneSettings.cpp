/*
 * Tracks the active instance through one process-wide handle, set on enable and read by the static
 * getters.
 */
#include "DataViz/Core/SceneSettings.h"

#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Text/Text.h"

namespace DataViz {

namespace {

Engine::Ref<SceneSettings>& ActiveRef() {
    static Engine::ProcessStatic<Engine::Ref<SceneSettings>> active;
    return *active;
}

}  // namespace

SceneSettings* SceneSettings::Active() { return ActiveRef().Get(); }

std::optional<std::string> SceneSettings::MainDatasetId() {
    const SceneSettings* active = Active();
    if (active == nullptr || Engine::Text::IsBlank(active->mainDataset)) return std::nullopt;
    return Engine::Text::Trim(active->mainDataset);
}

void SceneSettings::OnEnable() { ActiveRef().Reset(this); }

void SceneSettings::OnDisable() {
    // Only the active instance clears the handle. If A is enabled, then B, disabling A must leave
    // B active.
    if (Active() == this) ActiveRef().Reset();
}

}  // namespace DataViz
