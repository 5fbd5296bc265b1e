#include "Engine/Rendering/Shader.h"

#include <array>
#include <set>
#include <stdexcept>

#include "Engine/Platform/ProcessStatic.h"

namespace Engine {

namespace {

ShaderProperty ColorProperty(std::string name) { return {std::move(name), ShaderPropertyType::Color, Color::White, 0.0f}; }
ShaderProperty FloatProperty(std::string name, float value) {
    return {std::move(name), ShaderPropertyType::Float, Color::White, value};
}

struct Withdrawn {
    std::set<const Shader*> shaders;
};

std::set<const Shader*>& WithdrawnShaders() {
    static ProcessStatic<Withdrawn> withdrawn;
    return withdrawn->shaders;
}

}  // namespace

const Shader* Shader::FindKnown(std::string_view name) {
    // The constructor is private, so the entries are made with new inside this member;
    // std::make_unique could not reach it. The table is not changed after it is built, so pointers
    // into it can serve as keys of the withdrawn set.
    static const std::array<std::unique_ptr<const Shader>, 5> known{
        std::unique_ptr<const Shader>(new Shader("Lit", {ColorProperty("_BaseColor"), ColorProperty("_Color"),
                                                          FloatProperty("_Smoothness", 0.5f), FloatProperty("_Metallic", 0.0f)})),
        std::unique_ptr<const Shader>(new Shader("Simple Lit", {ColorProperty("_BaseColor"), ColorProperty("_Color"),
                                                                 FloatProperty("_Smoothness", 0.5f)})),
        std::unique_ptr<const Shader>(new Shader("Sprite", {ColorProperty("_Color")})),
        std::unique_ptr<const Shader>(new Shader("Unlit Color", {ColorProperty("_Color")})),
        std::unique_ptr<const Shader>(new Shader("Standard", {ColorProperty("_Color"), FloatProperty("_Smoothness", 0.5f),
                                                               FloatProperty("_Metallic", 0.0f)})),
    };
    for (const auto& shader : known)
        if (shader->GetName() == name) return shader.get();
    return nullptr;
}

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {
    if (properties_.size() > MaxProperties)
        throw std::logic_error("the shader '" + name_ + "' has more properties than a material keeps");
    for (const char* candidate : {"_BaseColor", "_Color"})
        if (const ShaderProperty* p = FindProperty(candidate); p != nullptr && p->type == ShaderPropertyType::Color) {
            mainColorProperty_ = candidate;
            break;
        }
}

const Shader* Shader::Find(std::string_view name) {
    const Shader* shader = FindKnown(name);
    return shader != nullptr && !WithdrawnShaders().contains(shader) ? shader : nullptr;
}

const Shader& Shader::Error() {
    static const Shader error("Error", {});
    return error;
}

void Shader::SetProvided(std::string_view name, bool provided) {
    const Shader* shader = FindKnown(name);
    if (shader == nullptr) throw std::invalid_argument("there is no shader named '" + std::string(name) + "'");
    // Either branch can be repeated: erasing an absent pointer or inserting a present one leaves
    // the set as it was.
    if (provided)
        WithdrawnShaders().erase(shader);
    else
        WithdrawnShaders().insert(shader);
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace Engine
