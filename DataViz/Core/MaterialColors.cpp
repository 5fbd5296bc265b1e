#include "DataViz/Core/MaterialColors.h"

#include <string>

#include "Engine/Rendering/Material.h"

namespace DataViz {

void MaterialColors::Write(Engine::Material& material, Engine::Color color) {
    material.SetColor(color);
    // The main colour is one of these names in most shaders: that one is written already.
    const std::string& main = material.GetShader().GetMainColorProperty();
    for (const char* name : {"_BaseColor", "_Color"})
        if (main != name && material.HasProperty(name)) material.SetColor(name, color);
}

}  // namespace DataViz
