#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Shader.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class MaterialTest : public TestSupport::RuntimeFixture {};

// The colour is set without a property name, so it lands in Lit's main property, _BaseColor, and
// _Color keeps its default white.
std::shared_ptr<Material> Lit(Color color) {
    auto material = std::make_shared<Material>(Shader::Find("Lit"));
    material->SetColor(color);
    return material;
}

}  // namespace

TEST_F(MaterialTest, ShadersByNameWithTheirProperties) {
    const struct {
        const char* shader;
        const char* mainColor;
        const char* properties;  // in order, space separated
    } cases[] = {{"Lit", "_BaseColor", "_BaseColor _Color _Smoothness _Metallic"},
                 {"Simple Lit", "_BaseColor", "_BaseColor _Color _Smoothness"},
                 {"Sprite", "_Color", "_Color"},
                 {"Unlit Color", "_Color", "_Color"},
                 {"Standard", "_Color", "_Color _Smoothness _Metallic"}};
    for (const auto& c : cases) {
        const Shader* shader = Shader::Find(c.shader);
        ASSERT_NE(shader, nullptr) << c.shader;
        EXPECT_EQ(shader->GetName(), c.shader);
        EXPECT_EQ(shader->GetMainColorProperty(), c.mainColor);
        std::string names;
        // Joined with single spaces, so one string comparison checks the set of properties and
        // their order together.
        for (const auto& p : shader->GetProperties()) names += (names.empty() ? "" : " ") + p.name;
        EXPECT_EQ(names, c.properties);
        // Property names are case-sensitive: each of these shaders has _Color, yet none answers to
        // _color.
        EXPECT_FALSE(shader->HasProperty("_color"));
    }
    // Shader names are case-sensitive too, and the error shader is not found by name; it is
    // reached through Shader::Error().
    EXPECT_EQ(Shader::Find("lit"), nullptr);
    EXPECT_EQ(Shader::Find("Error"), nullptr);
    EXPECT_EQ(Shader::Error().GetProperties().size(), 0u);
}

TEST_F(MaterialTest, WithdrawnShadersLeaveTheNextOfAChainAndComeBackAfterAReset) {
    const char* chain[] = {"Lit", "Simple Lit", "Sprite", "Unlit Color", "Standard"};
    // Gives the first shader of the chain that Find still returns, or null once the whole chain is
    // withdrawn.
    const auto firstProvided = [&]() -> const Shader* {
        for (const char* name : chain)
            if (const Shader* shader = Shader::Find(name)) return shader;
        return nullptr;
    };
    // Each turn withdraws the shader it has just found, so the next turn must land on the
    // following name: without Lit comes Simple Lit, and so on down to Standard.
    for (const char* name : chain) {
        EXPECT_EQ(firstProvided()->GetName(), name);
        Shader::SetProvided(name, false);
    }
    EXPECT_EQ(firstProvided(), nullptr);
    // A material made without a shader draws with the error shader.
    Material fallback(firstProvided());
    EXPECT_EQ(&fallback.GetShader(), &Shader::Error());
    // The error shader cannot be withdrawn, as materials without a shader depend on it.
    EXPECT_THROW(Shader::SetProvided("Error", false), std::invalid_argument);

    // Lit and Simple Lit are still withdrawn, so the search passes over them.
    Shader::SetProvided("Sprite", true);
    EXPECT_EQ(firstProvided()->GetName(), "Sprite");
    Runtime::Reset();
    EXPECT_EQ(firstProvided()->GetName(), "Lit");
}

TEST_F(MaterialTest, MainColourIsTheShadersMainPropertyAndNamedValuesReadBack) {
    Material lit(Shader::Find("Lit"));
    EXPECT_EQ(lit.GetColor(), Color::White);
    EXPECT_FLOAT_EQ(lit.GetFloat("_Smoothness"), 0.5f);
    lit.SetColor(Color::Red);
    EXPECT_EQ(lit.GetColor("_BaseColor"), Color::Red);
    EXPECT_EQ(lit.GetColor("_Color"), Color::White);
    lit.SetColor("_BaseColor", Color::Blue);
    EXPECT_EQ(lit.GetColor(), Color::Blue);

    Material unlit(Shader::Find("Unlit Color"));
    unlit.SetColor(Color::Green);
    EXPECT_EQ(unlit.GetColor("_Color"), Color::Green);
    EXPECT_FALSE(unlit.HasProperty("_BaseColor"));
    EXPECT_EQ(unlit.GetColor("_BaseColor"), Color::Clear);

    // The error shader has no colour property: the main colour is kept on its own.
    Material error(nullptr);
    error.SetColor(Color::Yellow);
    EXPECT_EQ(error.GetColor(), Color::Yellow);
    error.SetFloat("_Metallic", 0.05f);
    EXPECT_FLOAT_EQ(error.GetFloat("_Metallic"), 0.05f);
    EXPECT_FLOAT_EQ(error.GetFloat("_Nope"), 0.0f);

    // A name the shader lacks, or gives the other type, is kept apart, colour and number alike.
    lit.SetColor("_Smoothness", Color::Green);
    lit.SetFloat("_BaseColor", 2.0f);
    lit.SetColor("_Tint", Color::Red);
    lit.SetColor("_Tint", Color::Black);
    EXPECT_EQ(lit.GetColor("_Smoothness"), Color::Green);
    EXPECT_FLOAT_EQ(lit.GetFloat("_Smoothness"), 0.5f);
    EXPECT_FLOAT_EQ(lit.GetFloat("_BaseColor"), 2.0f);
    EXPECT_EQ(lit.GetColor("_BaseColor"), Color::Blue);
    EXPECT_EQ(lit.GetColor("_Tint"), Color::Black);

    Material copy(lit);
    EXPECT_EQ(copy.GetColor("_Tint"), Color::Black);
    EXPECT_FLOAT_EQ(copy.GetFloat("_BaseColor"), 2.0f);
    copy.SetColor("_Tint", Color::Green);
    EXPECT_EQ(lit.GetColor("_Tint"), Color::Black) << "a copy's extra values are its own";
    copy.SetColor(Color::Black);
    EXPECT_EQ(lit.GetColor(), Color::Blue);
    EXPECT_EQ(&copy.GetShader(), &lit.GetShader());
    EXPECT_NE(copy.GetInstanceId(), lit.GetInstanceId());
}

TEST_F(MaterialTest, ARenderersOwnMaterialIsCopiedOnFirstUseSoSharersAndClonesKeepTheirColour) {
    auto shared = Lit(Color::Red);
    shared->SetName("Bar");
    SceneObject& first = SceneObject::Create("First");
    auto& firstRenderer = first.AddComponent<MeshRenderer>();
    firstRenderer.SetSharedMaterial(shared);
    SceneObject& second = SceneObject::Create("Second");
    auto& secondRenderer = second.AddComponent<MeshRenderer>();
    secondRenderer.SetSharedMaterial(shared);
    // Cloned before the original asks for its own material, so both still point to the shared one.
    SceneObject& clone = Instantiate(first);
    auto& cloneRenderer = *clone.GetComponent<MeshRenderer>();
    EXPECT_EQ(cloneRenderer.GetSharedMaterial(), shared);

    auto own = firstRenderer.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetName(), "Bar (Instance)");
    EXPECT_EQ(firstRenderer.GetMaterial(), own);  // copied once
    own->SetColor(Color::Green);
    EXPECT_EQ(shared->GetColor(), Color::Red);
    EXPECT_EQ(secondRenderer.GetDrawColor(), Color::Red);
    EXPECT_EQ(cloneRenderer.GetDrawColor(), Color::Red);

    // A clone of a renderer that has its own material starts with that material's look.
    SceneObject& cloneOfFirst = Instantiate(first);
    auto& later = *cloneOfFirst.GetComponent<MeshRenderer>();
    EXPECT_EQ(later.GetDrawColor(), Color::Green);
    // GetMaterial gives the clone an instance of its own here, so blue does not reach the renderer
    // it was cloned from.
    later.GetMaterial()->SetColor(Color::Blue);
    EXPECT_EQ(firstRenderer.GetDrawColor(), Color::Green);

    // Giving a renderer a shared material again drops its own.
    firstRenderer.SetSharedMaterial(shared);
    EXPECT_EQ(firstRenderer.GetDrawColor(), Color::Red);
    // The earlier instance is gone for this renderer, so the next GetMaterial makes a new copy of
    // the shared material.
    EXPECT_NE(firstRenderer.GetMaterial(), shared);

    // No material, or a destroyed one: nothing to copy, drawn white.
    auto& bare = SceneObject::Create("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetMaterial(), nullptr);
    EXPECT_EQ(bare.GetDrawColor(), Color::White);
    Destroy(shared.get());
    Step();
    // The test still holds a pointer to the material, so its memory is alive; the renderer gives
    // null because the material counts as destroyed.
    EXPECT_EQ(secondRenderer.GetSharedMaterial(), nullptr);
    EXPECT_EQ(secondRenderer.GetMaterial(), nullptr);
}

TEST_F(MaterialTest, AClonesMaterialIsNeverTheOriginalsOwnInstance) {
    auto& original = SceneObject::Create("Original").AddComponent<MeshRenderer>();
    original.SetSharedMaterial(Lit(Color::Red));
    const auto own = original.GetMaterial();
    own->SetColor(Color::Green);

    // Cloned before and after the original asked for its instance; the clones ask for theirs at
    // different times, or never.
    auto& untouched = Instantiate(original);
    auto& asking = Instantiate(original);
    // Reading the clone's shared material must not hand out the original's instance either, or a
    // change through it would recolour the original.
    EXPECT_NE(untouched.GetSharedMaterial().get(), own.get());
    EXPECT_EQ(untouched.GetDrawColor(), Color::Green);
    const auto cloneOwn = asking.GetMaterial();
    EXPECT_NE(cloneOwn.get(), own.get());
    EXPECT_EQ(asking.GetMaterial(), cloneOwn);

    // The original's colour reaches no clone, and no clone's reaches the original or another clone.
    original.GetMaterial()->SetColor(Color::Yellow);
    // This clone has not asked for a material yet, so green shows that its look was fixed when it
    // was cloned and is not read through the original.
    EXPECT_EQ(untouched.GetDrawColor(), Color::Green);
    EXPECT_EQ(asking.GetDrawColor(), Color::Green);
    cloneOwn->SetColor(Color::Blue);
    untouched.GetMaterial()->SetColor(Color::Black);
    EXPECT_EQ(original.GetDrawColor(), Color::Yellow);
    EXPECT_EQ(asking.GetDrawColor(), Color::Blue);
    EXPECT_EQ(untouched.GetDrawColor(), Color::Black);

    // A clone of a clone is no different; one of a renderer still sharing keeps sharing.
    auto& second = Instantiate(asking);
    second.GetMaterial()->SetColor(Color::White);
    EXPECT_EQ(asking.GetDrawColor(), Color::Blue);
    auto shared = Lit(Color::Red);
    auto& sharing = SceneObject::Create("Sharing").AddComponent<MeshRenderer>();
    sharing.SetSharedMaterial(shared);
    // Nobody called GetMaterial on this renderer, so there is no instance to copy and the clone
    // gets the same pointer.
    EXPECT_EQ(Instantiate(sharing).GetSharedMaterial(), shared);
}

TEST_F(MaterialTest, AMaterialHandedOverAsARenderersOwnIsUsedUncopiedAndClonesCopyIt) {
    auto material = Lit(Color::Red);
    material->SetName("Bar");
    auto& renderer = SceneObject::Create("Bar").AddComponent<MeshRenderer>();
    // Unlike SetSharedMaterial, this marks the material as the renderer's own, so GetMaterial
    // returns the same pointer and the name gets no "(Instance)".
    renderer.SetMaterial(material);
    EXPECT_EQ(renderer.GetMaterial(), material);
    EXPECT_EQ(renderer.GetSharedMaterial(), material);
    EXPECT_EQ(material->GetName(), "Bar");

    auto& clone = Instantiate(renderer);
    EXPECT_NE(clone.GetMaterial().get(), material.get());
    EXPECT_EQ(clone.GetMaterial(), clone.GetSharedMaterial());
    // This writes to the material that was handed over, as no copy was made; the clone already has
    // a red copy.
    renderer.GetMaterial()->SetColor(Color::Green);
    EXPECT_EQ(clone.GetDrawColor(), Color::Red);

    // Shared again, it is copied on the next use; handed over as nothing, there is none.
    renderer.SetSharedMaterial(material);
    // The pointer is the same as before, but it now counts as shared, and that is what decides
    // whether GetMaterial copies.
    EXPECT_NE(renderer.GetMaterial(), material);
    renderer.SetMaterial(nullptr);
    EXPECT_EQ(renderer.GetMaterial(), nullptr);
    EXPECT_EQ(renderer.GetDrawColor(), Color::White);
}

TEST_F(MaterialTest, TheSharedMaterialsAreTheMaterialAsGivenAndTakeNoCopy) {
    auto& bar = SceneObject::Create("Bar").AddComponent<MeshRenderer>();
    // Without a material the list is empty; it does not hold a null entry.
    EXPECT_TRUE(bar.GetSharedMaterials().empty());
    auto shared = Lit(Color::Red);
    bar.SetSharedMaterial(shared);
    ASSERT_EQ(bar.GetSharedMaterials(), std::vector<std::shared_ptr<Material>>{shared});
    EXPECT_EQ(bar.GetSharedMaterial(), shared);

    // Handed to another renderer, the look goes along; the bar's own instance later stays its own.
    auto& visual = SceneObject::Create("Visual").AddComponent<MeshRenderer>();
    visual.SetSharedMaterial(bar.GetSharedMaterials().front());
    const auto own = bar.GetMaterial();
    own->SetColor(Color::Green);
    EXPECT_EQ(visual.GetDrawColor(), Color::Red);
    // Once the bar has its own instance, that instance takes the shared one's place in the list,
    // while the visual keeps the pointer it was given.
    EXPECT_EQ(bar.GetSharedMaterials(), std::vector<std::shared_ptr<Material>>{own});

    Destroy(own.get());
    Step();
    EXPECT_TRUE(bar.GetSharedMaterials().empty());
}

TEST_F(MaterialTest, OverridesReadBackAndColourOnlyTheirRenderer) {
    auto shared = Lit(Color::Red);
    auto& a = SceneObject::Create("A").AddComponent<MeshRenderer>();
    auto& b = SceneObject::Create("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    MaterialPropertyBlock block;
    a.GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    // Of the two names, _BaseColor decides the drawn colour, since it is Lit's main property;
    // _Color just has to read back.
    block.SetColor("_BaseColor", Color::Yellow);
    block.SetColor("_Color", Color::Yellow);
    a.SetPropertyBlock(block);

    MaterialPropertyBlock readBack;
    // Reading must replace what the caller's block held, not merge into it, so this entry has to
    // disappear.
    readBack.SetColor("_Stale", Color::Black);
    a.GetPropertyBlock(readBack);
    EXPECT_EQ(readBack, block);
    EXPECT_FALSE(readBack.HasColor("_Stale"));
    EXPECT_EQ(a.GetDrawColor(), Color::Yellow);
    EXPECT_EQ(b.GetDrawColor(), Color::Red);
    EXPECT_EQ(shared->GetColor(), Color::Red);
    EXPECT_FALSE(b.HasPropertyBlock());

    // An override of a property that is not the main colour changes nothing drawn.
    MaterialPropertyBlock other;
    // Setting a block replaces the whole previous one: the yellow _BaseColor is gone, and the draw
    // colour falls back to the material's red.
    other.SetColor("_Color", Color::Blue);
    a.SetPropertyBlock(other);
    EXPECT_EQ(a.GetDrawColor(), Color::Red);

    // Clones start without overrides; an empty block removes them.
    a.SetPropertyBlock(block);
    EXPECT_FALSE(Instantiate(a).HasPropertyBlock());
    a.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(a.HasPropertyBlock());
    EXPECT_EQ(a.GetDrawColor(), Color::Red);
}
