/*
 * Keeps one lighting and background pair in a function-local static that all the getters and
 * setters reach through Current.
 */
#include "Engine/Rendering/RenderSettings.h"

#include "Engine/Platform/ProcessStatic.h"

namespace Engine {

namespace {

struct Settings {
    Lighting lighting;
    Color background = DrawList{}.background;
};

Settings& Current() {
    static ProcessStatic<Settings> settings;
    return *settings;
}

}  // namespace

// The reference points into the shared settings, so a later SetLighting shows through it.
const Lighting& RenderSettings::GetLighting() { return Current().lighting; }
void RenderSettings::SetLighting(const Lighting& lighting) { Current().lighting = lighting; }
Color RenderSettings::GetBackground() { return Current().background; }
void RenderSettings::SetBackground(Color background) { Current().background = background; }

}  // namespace Engine
