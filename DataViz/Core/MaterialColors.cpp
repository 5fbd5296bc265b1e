#include "DataViz/Core/MaterialColors.h"

#include "Engine/Rendering/Material.h"

namespace DataViz {

void MaterialColors::Write(Engine::Material& material, Engine::Color color) {
    material.SetColor(color);
    if (material.HasProperty("_BaseColor")) material.SetColor("_BaseColor", color);
    if (material.HasProperty("_Color")) material.SetColor("_Color", color);
}

}  // namespace DataViz
