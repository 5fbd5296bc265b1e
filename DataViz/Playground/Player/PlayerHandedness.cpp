#include "DataViz/Playground/Player/PlayerHandedness.h"

#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/ProcessStatic.h"

namespace DataViz::Playground {

bool PlayerHandedness::IsLeftHanded() { return Engine::Preferences::GetInt(PrefsKey, 0) != 0; }

void PlayerHandedness::SetLeftHanded(bool leftHanded) {
    const int value = leftHanded ? 1 : 0;
    if (Engine::Preferences::GetInt(PrefsKey, 0) != value) {
        Engine::Preferences::SetInt(PrefsKey, value);
        Engine::Preferences::Save();
    }
    Changed().Raise(leftHanded);
}

Engine::GuardedEvent<bool>& PlayerHandedness::Changed() {
    static Engine::ProcessStatic<Engine::GuardedEvent<bool>> changed;
    return *changed;
}

}  // namespace DataViz::Playground
