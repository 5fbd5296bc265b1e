/*
 * Stores a material's colours and floats by property name, seeded from its shader's defaults. The
 * main colour is redirected to the shader's named property when there is one, so both ways of
 * setting it reach the same entry.
 */
#include "Engine/Rendering/Material.h"

namespace Engine {

// The material keeps a plain pointer and does not own the shader, which must outlive it.
// Properties of a type other than Color are stored as floats.
Material::Material(const Shader* shader) : shader_(shader != nullptr ? shader : &Shader::Error()) {
    for (const ShaderProperty& p : shader_->GetProperties()) {
        if (p.type == ShaderPropertyType::Color)
            colors_.emplace(p.name, p.defaultColor);
        else
            floats_.emplace(p.name, p.defaultFloat);
    }
}

Color Material::GetColor() const {
    const std::string& main = shader_->GetMainColorProperty();
    // The separate mainColor_ is used only when the shader names no main colour property.
    return main.empty() ? mainColor_ : GetColor(main);
}

void Material::SetColor(Color color) {
    const std::string& main = shader_->GetMainColorProperty();
    if (main.empty())
        mainColor_ = color;
    else
        SetColor(main, color);
}

Color Material::GetColor(std::string_view name) const {
    const auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color::Clear;
}

void Material::SetColor(std::string_view name, Color color) { colors_.insert_or_assign(std::string(name), color); }

float Material::GetFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

}  // namespace Engine
