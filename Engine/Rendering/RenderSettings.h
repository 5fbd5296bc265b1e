#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

// How the scene is lit and what lies behind it; a scene's builder sets them. Process-wide; back to
// the defaults after Runtime::Reset.
class RenderSettings {
public:
    static const Lighting& GetLighting();
    static void SetLighting(const Lighting& lighting);
    static Color GetBackground();
    static void SetBackground(Color background);
};

}  // namespace Engine
