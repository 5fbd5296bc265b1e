#include <gtest/gtest.h>

#include <string>

#include "DataViz/Core/MaterialColors.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Shader.h"

namespace {

// Every colour name a shader has reads the written colour, over an earlier different one; a
// name the shader lacks is left unset.
TEST(MaterialColorsTest, WritesTheMainColourAndEveryColourNameTheShaderHas) {
    const Engine::Color before{0.9f, 0.8f, 0.7f, 1.0f};
    const Engine::Color color{0.1f, 0.2f, 0.3f, 0.4f};
    for (const char* shaderName : {"Lit", "Simple Lit", "Sprite", "Unlit Color", "Standard", ""}) {
        SCOPED_TRACE(shaderName);
        const Engine::Shader* shader = Engine::Shader::Find(shaderName);
        ASSERT_EQ(shader == nullptr, std::string(shaderName).empty());
        Engine::Material material(shader);
        DataViz::MaterialColors::Write(material, before);
        DataViz::MaterialColors::Write(material, color);
        EXPECT_EQ(material.GetColor(), color);
        for (const char* name : {"_BaseColor", "_Color"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(material.GetColor(name), material.HasProperty(name) ? color : Engine::Color::Clear);
        }
    }
}

}  // namespace
