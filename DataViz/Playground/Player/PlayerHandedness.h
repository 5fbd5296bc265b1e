#pragma once

#include <string_view>

#include "Engine/Events/Event.h"

namespace DataViz::Playground {

// The player's dominant hand, kept as a preference across runs under "DataViz.LeftHanded" (1 for
// left-handed, 0 or absent for right-handed) and read afresh on every call. Every set raises
// Changed with the new flag, also when nothing changed, so listeners re-apply on every press.
class PlayerHandedness {
public:
    static constexpr std::string_view PrefsKey = "DataViz.LeftHanded";

    static bool IsLeftHanded();
    // Stores and saves the preference when it differs, then raises Changed in every case.
    static void SetLeftHanded(bool leftHanded);
    // Raised synchronously after the preference is stored, in subscription order.
    static Engine::GuardedEvent<bool>& Changed();
};

}  // namespace DataViz::Playground
