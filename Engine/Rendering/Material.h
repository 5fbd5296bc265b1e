#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/SideBlock.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Shader.h"

namespace Engine {

// A shader with values for its properties. Shared by the renderers that use it
// (std::shared_ptr<Material>); a renderer's GetMaterial gives it a copy of its own first.
//
//   auto material = std::make_shared<Material>(Shader::Find("Lit"));
//   material->SetColor(Color::Red);            // the main colour: "_BaseColor" of this shader
//   material->SetFloat("_Smoothness", 0.25f);
class Material : public Object {
public:
    // Without a shader (nullptr) the material uses the error shader. Every property starts at the
    // shader's default; the main colour starts white.
    explicit Material(const Shader* shader);
    // A new material with the same shader and values.
    Material(const Material& other) = default;

    const Shader& GetShader() const { return *shader_; }
    bool HasProperty(std::string_view name) const { return shader_->HasProperty(name); }

    // The main colour is the shader's main colour property (see Shader::GetMainColorProperty), so
    // it and that named colour are one value.
    Color GetColor() const;
    void SetColor(Color color);

    // Named values are kept whether the shader has the property or not. An unset colour reads as
    // Color::Clear, an unset float as 0.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

private:
    // One value per shader property, in the shader's order, of that property's type; names the shader
    // lacks (or of the other type) go apart. A material so holds its values without a heap block of
    // its own, and a chart of ten thousand own-colour elements stays cheap.
    struct Value {
        Color color;
        float number = 0;
    };
    template <typename T>
    struct Extra {
        std::string name;
        T value;
    };
    // The property's slot when the shader has one of this type.
    const Value* Slot(std::string_view name, ShaderPropertyType type) const;
    Value* Slot(std::string_view name, ShaderPropertyType type);

    const Shader* shader_;
    Color mainColor_ = Color::White;
    std::array<Value, Shader::MaxProperties> values_{};
    // Few materials have any: kept apart, made with the first.
    struct Extras {
        std::vector<Extra<Color>> colors;
        std::vector<Extra<float>> floats;
    };
    SideBlock<Extras> extras_;
};

}  // namespace Engine
