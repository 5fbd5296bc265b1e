#pragma once

#include "Engine/Math/Color.h"

namespace Engine {
class Material;
}

namespace DataViz {

// The colour of a material as every shader the application uses reads it: its main colour, and
// "_BaseColor" and "_Color" where the shader has them. The primitive factory colours new pieces
// with it and a highlighted element recolours itself with it, so both write the same properties.
class MaterialColors {
public:
    static void Write(Engine::Material& material, Engine::Color color);
};

}  // namespace DataViz
