#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

enum class ShaderPropertyType { Color, Float };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Color;
    Color defaultColor = Color::White;
    float defaultFloat = 0.0f;
};

// The shaders the renderer knows, by name, each with the properties its materials carry:
//   "Lit"          _BaseColor, _Color, _Smoothness (0.5), _Metallic (0)
//   "Simple Lit"   _BaseColor, _Color, _Smoothness (0.5)
//   "Sprite"       _Color
//   "Unlit Color"  _Color
//   "Standard"     _Color, _Smoothness (0.5), _Metallic (0)
// and the error shader (no properties), drawn where a material has no shader that can be drawn.
// Shaders live as long as the process; hold them by pointer.
//
//   const Shader* lit = Shader::Find("Lit");   // nullptr when the renderer does not provide it
//   Material material(lit);                    // a missing shader gives the error shader
class Shader {
public:
    // No shader has more properties: a material keeps their values in place.
    static constexpr std::size_t MaxProperties = 4;

    // A shader the renderer provides, nullptr for any other name (the error shader included).
    static const Shader* Find(std::string_view name);
    static const Shader& Error();
    // Whether the renderer provides the named shader: a host whose renderer lacks one withdraws it,
    // and tests withdraw them to follow a fallback chain. Every shader is provided again after
    // Runtime::Reset. Throws std::invalid_argument for a name Find does not know.
    static void SetProvided(std::string_view name, bool provided);

    const std::string& GetName() const { return name_; }
    bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    const std::vector<ShaderProperty>& GetProperties() const { return properties_; }
    // Where a material keeps its main colour: "_BaseColor" when the shader has it, else "_Color",
    // else empty (the material then keeps it apart from the properties).
    const std::string& GetMainColorProperty() const { return mainColorProperty_; }

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    Shader(std::string name, std::vector<ShaderProperty> properties);
    // Every shader Find knows, provided or not.
    static const Shader* FindKnown(std::string_view name);

    std::string name_;
    std::vector<ShaderProperty> properties_;
    std::string mainColorProperty_;
};

}  // namespace Engine
