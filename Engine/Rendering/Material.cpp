#include "Engine/Rendering/Material.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

template <typename Extras>
auto FindExtra(Extras& extras, std::string_view name) {
    return std::find_if(extras.begin(), extras.end(), [name](const auto& extra) { return extra.name == name; });
}

// The named value among the extras, or fallback; extras is none when the material has no extras.
template <typename Extras, typename T>
T ReadExtra(const Extras* extras, std::string_view name, T fallback) {
    if (extras == nullptr) return fallback;
    const auto it = FindExtra(*extras, name);
    return it != extras->end() ? it->value : fallback;
}

template <typename Extras, typename T>
void SetExtra(Extras& extras, std::string_view name, T value) {
    if (const auto it = FindExtra(extras, name); it != extras.end())
        it->value = value;
    else
        extras.push_back({std::string(name), value});
}

}  // namespace

Material::Material(const Shader* shader) : shader_(shader != nullptr ? shader : &Shader::Error()) {
    const auto& properties = shader_->GetProperties();
    for (std::size_t i = 0; i < properties.size(); ++i) {
        values_[i].color = properties[i].defaultColor;
        values_[i].number = properties[i].defaultFloat;
    }
}

const Material::Value* Material::Slot(std::string_view name, ShaderPropertyType type) const {
    const auto& properties = shader_->GetProperties();
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (properties[i].type == type && properties[i].name == name) return &values_[i];
    return nullptr;
}

Material::Value* Material::Slot(std::string_view name, ShaderPropertyType type) {
    return const_cast<Value*>(std::as_const(*this).Slot(name, type));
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
    if (const Value* slot = Slot(name, ShaderPropertyType::Color)) return slot->color;
    const Extras* extras = extras_.Find();
    return ReadExtra(extras != nullptr ? &extras->colors : nullptr, name, Color::Clear);
}

void Material::SetColor(std::string_view name, Color color) {
    if (Value* slot = Slot(name, ShaderPropertyType::Color))
        slot->color = color;
    else
        SetExtra(extras_.Get().colors, name, color);
}

float Material::GetFloat(std::string_view name) const {
    if (const Value* slot = Slot(name, ShaderPropertyType::Float)) return slot->number;
    const Extras* extras = extras_.Find();
    return ReadExtra(extras != nullptr ? &extras->floats : nullptr, name, 0.0f);
}

void Material::SetFloat(std::string_view name, float value) {
    if (Value* slot = Slot(name, ShaderPropertyType::Float))
        slot->number = value;
    else
        SetExtra(extras_.Get().floats, name, value);
}

}  // namespace Engine
