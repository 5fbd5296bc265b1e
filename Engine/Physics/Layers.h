#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "Engine/Physics/LayerMask.h"

namespace Engine {

// The names of the 32 layers. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water"
// and 5 "UI" are built in; the application names the others it uses where it registers its scenes.
// Process-wide; Runtime::Reset (ProcessStatics::ResetAll) leaves only the built-in names.
//
//   Layers::Define(8, "Grabbable");
//   int grabbable = Layers::NameToLayer("Grabbable");   // 8; -1 for a name no layer has
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;

    // The layer with exactly this name, -1 when none has it (also for a blank name).
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or an index outside 0 to 31.
    static const std::string& LayerToName(int layer);
    // Names a layer that is not built in; a named one is renamed, and naming a layer with its own
    // name again does nothing.
    // Throws std::invalid_argument for an index outside 0 to 31, a built-in layer, a blank name, or a
    // name another layer has.
    static void Define(int layer, std::string name);
    // The layers with these names; names no layer has are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
