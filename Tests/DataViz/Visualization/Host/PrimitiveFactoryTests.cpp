#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/MeshBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/Shader.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

constexpr Color Teal{0.1f, 0.6f, 0.5f, 0.8f};

class PrimitiveFactoryTest : public TestSupport::RuntimeFixture {
protected:
    PrimitiveFactoryTest() {
        auto& transform = view.GetTransform();
        transform.SetPosition({2, 1, 4});
        transform.SetLocalEulerAngles({0, 40, 0});
        transform.SetLocalScale({2, 2, 2});
    }

    static std::shared_ptr<Engine::Material> MaterialOf(const SceneObject& object) {
        return object.GetComponent<Engine::Renderer>()->GetSharedMaterial();
    }

    SceneObject& view = SceneObject::Create("View");
    Engine::Transform* at = &view.GetTransform();
};

TEST_F(PrimitiveFactoryTest, PrimitivesArePlacedInTheParentsSpaceWithTheirCollider) {
    enum class Shape { Box, Sphere, Capsule };
    const struct {
        const char* name;
        std::function<SceneObject&(Engine::Transform*)> make;
        Vector3 scale;
        Shape collider;
    } cases[] = {
        {"box", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateBox({1, 2, 3}, {0.2f, 0.5f, 0.3f}, Teal, p, "Bar"); },
         {0.2f, 0.5f, 0.3f}, Shape::Box},
        {"sphere", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateSphere({1, 2, 3}, 0.4f, Teal, p, "Marker"); },
         {0.4f, 0.4f, 0.4f}, Shape::Sphere},
        {"cylinder", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateCylinder({1, 2, 3}, {0.1f, 0.5f, 0.1f}, Teal, p, "Bar"); },
         {0.1f, 0.5f, 0.1f}, Shape::Capsule},
        // Glyphs have the whole extent they are given.
        {"sphere glyph", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateGlyph(GlyphKind::Sphere, {1, 2, 3}, {0.1f, 0.3f, 0.2f}, Teal, p, "Tree"); },
         {0.3f, 0.3f, 0.3f}, Shape::Sphere},
        {"cube glyph", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateGlyph(GlyphKind::Cube, {1, 2, 3}, {0.1f, 0.3f, 0.2f}, Teal, p, "Tree"); },
         {0.1f, 0.3f, 0.2f}, Shape::Box},
        {"cylinder glyph", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateGlyph(GlyphKind::Cylinder, {1, 2, 3}, {0.1f, 0.3f, 0.1f}, Teal, p, "Tree"); },
         {0.1f, 0.15f, 0.1f}, Shape::Capsule},
        {"unknown glyph", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateGlyph(static_cast<GlyphKind>(9), {1, 2, 3}, {0.1f, 0.3f, 0.1f}, Teal, p, "Tree"); },
         {0.1f, 0.15f, 0.1f}, Shape::Capsule},
    };
    for (const auto& c : cases) {
        SceneObject& object = c.make(at);
        const auto& transform = object.GetTransform();
        EXPECT_EQ(transform.GetParent(), at) << c.name;
        EXPECT_EQ(transform.GetLocalPosition(), Vector3(1, 2, 3)) << c.name;
        EXPECT_EQ(transform.GetLocalRotation(), Engine::Quaternion::Identity) << c.name;
        EXPECT_TRUE(Near(transform.GetLocalScale(), c.scale)) << c.name;
        EXPECT_EQ(MaterialOf(object)->GetColor(), Teal) << c.name;
        const bool box = object.GetComponent<Engine::BoxCollider>() != nullptr;
        const bool sphere = object.GetComponent<Engine::SphereCollider>() != nullptr;
        const bool capsule = object.GetComponent<Engine::CapsuleCollider>() != nullptr;
        EXPECT_EQ(box, c.collider == Shape::Box) << c.name;
        EXPECT_EQ(sphere, c.collider == Shape::Sphere) << c.name;
        EXPECT_EQ(capsule, c.collider == Shape::Capsule) << c.name;
    }
    // The cylinder glyph stands as tall as it was asked: the primitive is two units tall.
    SceneObject& glyph = PrimitiveFactory::CreateGlyph(GlyphKind::Cylinder, {}, {0.1f, 0.3f, 0.1f}, Teal, nullptr, "Tree");
    EXPECT_NEAR(glyph.GetComponent<Engine::MeshRenderer>()->GetBounds().Size().y, 0.3f, 1e-5f);
    EXPECT_EQ(glyph.GetTransform().GetParent(), nullptr) << "no parent: the scene's root";
    EXPECT_EQ(glyph.GetName(), "Tree");
}

TEST_F(PrimitiveFactoryTest, EveryObjectGetsAColourMaterialOfItsOwn) {
    SceneObject& a = PrimitiveFactory::CreateBox({}, Vector3::One, Teal, at, "A");
    SceneObject& b = PrimitiveFactory::CreateBox({}, Vector3::One, Teal, at, "B");
    const auto material = MaterialOf(a);
    EXPECT_NE(material, MaterialOf(b));
    EXPECT_NE(material, Engine::Primitives::DefaultMaterial());
    EXPECT_EQ(material->GetShader().GetName(), "Lit");
    EXPECT_EQ(material->GetColor("_BaseColor"), Teal);
    EXPECT_EQ(material->GetColor("_Color"), Teal);
    EXPECT_FLOAT_EQ(material->GetFloat("_Smoothness"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), 0.05f);
    EXPECT_EQ(Engine::Primitives::DefaultMaterial()->GetColor(), Color::White) << "the shared primitive material is untouched";

    // A new colour is a new material; an object without a renderer is left alone.
    PrimitiveFactory::ApplyColor(a, Color::Red);
    EXPECT_NE(MaterialOf(a), material);
    EXPECT_EQ(MaterialOf(a)->GetColor(), Color::Red);
    EXPECT_EQ(material->GetColor(), Teal);
    SceneObject& bare = SceneObject::Create("Bare");
    PrimitiveFactory::ApplyColor(bare, Color::Red);
    EXPECT_EQ(bare.GetComponentCount(), 1u);
}

// The colours a chart asks for again and again (its palette, more colours than are kept among them)
// come out as a material made afresh in that colour would, each element's its own, whatever was
// done to those made before.
TEST_F(PrimitiveFactoryTest, AColourAskedForAgainGivesWhatANewMaterialInItGives) {
    std::vector<Color> colours;
    for (int i = 0; i < 20; ++i) colours.push_back({0.05f * static_cast<float>(i), 0.5f, 1.0f - 0.04f * static_cast<float>(i), 1.0f});
    std::vector<std::shared_ptr<Engine::Material>> made;
    for (int round = 0; round < 3; ++round) {
        for (const Color colour : colours) {
            const auto material = PrimitiveFactory::CreateColorMaterial(colour);
            Engine::Material fresh(Engine::Shader::Find("Lit"));
            fresh.SetFloat("_Smoothness", 0.25f);
            fresh.SetFloat("_Metallic", 0.05f);
            PrimitiveFactory::WriteColor(fresh, colour);
            EXPECT_EQ(&material->GetShader(), &fresh.GetShader());
            EXPECT_EQ(material->GetColor(), fresh.GetColor());
            for (const char* property : {"_BaseColor", "_Color"})
                EXPECT_EQ(material->GetColor(property), fresh.GetColor(property)) << property << " round " << round;
            for (const char* property : {"_Smoothness", "_Metallic"})
                EXPECT_EQ(material->GetFloat(property), fresh.GetFloat(property)) << property << " round " << round;
            for (const auto& earlier : made) EXPECT_NE(earlier, material);
            // An element recoloured (a highlight) leaves the next one of its colour as it was.
            PrimitiveFactory::WriteColor(*material, Color::Red);
            made.push_back(material);
        }
    }
}

TEST_F(PrimitiveFactoryTest, TheShaderIsTheFirstOfTheChainAndIsKept) {
    const std::array<const char*, 5> chain{"Lit", "Simple Lit", "Sprite", "Unlit Color", "Standard"};
    // With the first k shaders withdrawn; smoothness and metallic only where the shader has them.
    const struct {
        int withdrawn;
        float smoothness, metallic;
    } cases[] = {{0, 0.25f, 0.05f}, {1, 0.25f, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0.25f, 0.05f}};
    for (const auto& c : cases) {
        Engine::Runtime::Reset();
        for (int i = 0; i < c.withdrawn; ++i) Engine::Shader::SetProvided(chain[static_cast<std::size_t>(i)], false);
        const auto material = PrimitiveFactory::CreateColorMaterial(Teal);
        const char* expected = chain[static_cast<std::size_t>(c.withdrawn)];
        EXPECT_EQ(material->GetShader().GetName(), expected);
        EXPECT_EQ(material->GetColor(), Teal) << expected;
        EXPECT_FLOAT_EQ(material->GetFloat("_Smoothness"), c.smoothness) << expected;
        EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), c.metallic) << expected;
    }

    // The shader found first serves for the rest of the process.
    Engine::Runtime::Reset();
    EXPECT_EQ(PrimitiveFactory::CreateColorMaterial(Teal)->GetShader().GetName(), "Lit");
    Engine::Shader::SetProvided("Lit", false);
    EXPECT_EQ(PrimitiveFactory::CreateColorMaterial(Teal)->GetShader().GetName(), "Lit");

    // With none found, the error shader, which still takes the colour as its main colour; the
    // search runs again for the next material.
    Engine::Runtime::Reset();
    for (const char* name : chain) Engine::Shader::SetProvided(name, false);
    const auto fallback = PrimitiveFactory::CreateColorMaterial(Teal);
    EXPECT_EQ(&fallback->GetShader(), &Engine::Shader::Error());
    EXPECT_EQ(fallback->GetColor(), Teal);
    Engine::Shader::SetProvided("Standard", true);
    EXPECT_EQ(PrimitiveFactory::CreateColorMaterial(Teal)->GetShader().GetName(), "Standard");
}

TEST_F(PrimitiveFactoryTest, LinesRunThroughLocalPointsWithRoundedEnds) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0.5f, 0}, {2, 0.2f, 0}};
    Engine::LineRenderer& line = PrimitiveFactory::CreateLine(points, 0.01f, Teal, at, "Line_Sales");
    EXPECT_EQ(line.GetName(), "Line_Sales");
    EXPECT_EQ(line.GetTransform().GetParent(), at);
    EXPECT_EQ(line.GetTransform().GetLocalPosition(), Vector3::Zero);
    EXPECT_EQ(line.GetTransform().GetLocalScale(), Vector3::One);
    EXPECT_FALSE(line.useWorldSpace);
    EXPECT_EQ(line.GetPositions(), points);
    EXPECT_EQ(line.startWidth, 0.01f);
    EXPECT_EQ(line.endWidth, 0.01f);
    EXPECT_EQ(line.numCapVertices, 4);
    EXPECT_EQ(line.numCornerVertices, 4);
    EXPECT_EQ(line.startColor, Teal);
    EXPECT_EQ(line.endColor, Teal);
    EXPECT_EQ(line.shadowCastingMode, Engine::ShadowCastingMode::Off);
    EXPECT_EQ(line.GetSharedMaterial()->GetColor(), Teal);
    // The line follows its view.
    EXPECT_TRUE(Near(line.GetBounds().center, at->TransformPoint({1, 0.25f, 0}), 1e-3f));

    EXPECT_EQ(PrimitiveFactory::CreateLine({}, 0.01f, Teal, at, "Empty").GetPositionCount(), 0);
}

TEST_F(PrimitiveFactoryTest, MeshObjectsAreDrawnAndHitByTheirMesh) {
    const auto mesh = MeshBuilder::CreateTrapezoidPrism(1, 0.6f, 0.3f, 0.4f);
    SceneObject& segment = PrimitiveFactory::CreateMeshObject(mesh, {1.2f, 0.5f, 0}, Teal, at, "Stage 1");
    EXPECT_EQ(segment.GetName(), "Stage 1");
    EXPECT_EQ(segment.GetTransform().GetParent(), at);
    EXPECT_EQ(segment.GetTransform().GetLocalPosition(), Vector3(1.2f, 0.5f, 0));
    EXPECT_EQ(segment.GetTransform().GetLocalScale(), Vector3::One);
    EXPECT_EQ(segment.GetComponent<Engine::MeshFilter>()->GetSharedMesh(), mesh);
    EXPECT_EQ(segment.GetComponent<Engine::MeshCollider>()->GetSharedMesh(), mesh);
    EXPECT_EQ(MaterialOf(segment)->GetColor(), Teal);
}

TEST_F(PrimitiveFactoryTest, LabelsAreClonesOfTheWorldTextTemplate) {
    auto& style = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
    auto& worldTemplate = *style.WorldText;
    worldTemplate.GetTransform().SetLocalEulerAngles({0, 0, 30});
    worldTemplate.fontSize = 5;
    worldTemplate.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Right;

    Engine::WorldTextLabel& label = PrimitiveFactory::CreateLabel(at, "Kenya", {0.5f, -0.1f, -0.01f}, 0.07f, Teal, "Label");
    EXPECT_NE(&label, &worldTemplate);
    EXPECT_EQ(label.GetName(), "Label");
    EXPECT_EQ(label.GetTransform().GetParent(), at);
    EXPECT_TRUE(label.GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(label.GetTransform().GetLocalPosition(), Vector3(0.5f, -0.1f, -0.01f));
    EXPECT_EQ(label.GetTransform().GetLocalRotation(), Engine::Quaternion::Identity);
    EXPECT_EQ(label.GetTransform().GetLocalScale(), Vector3(0.07f, 0.07f, 0.07f));
    EXPECT_EQ(label.text, "Kenya");
    EXPECT_EQ(label.color, Teal);
    EXPECT_EQ(label.fontSize, 5) << "font and alignment come from the template";
    EXPECT_EQ(label.horizontalAlignment, Engine::TextLabel::HorizontalAlignment::Right);
    EXPECT_EQ(worldTemplate.text, "");
}

TEST_F(PrimitiveFactoryTest, MakeSelectableAttachesAnElementView) {
    const auto data = VisualizationTesting::MakeSet("food-security-geography", "Food", {}, {3});
    SceneObject& bar = PrimitiveFactory::CreateBox({}, Vector3::One, Teal, at, "Bar");
    const auto& series = data->series[0];
    auto* element = PrimitiveFactory::MakeSelectable(&bar, data, &series, &series.points[1]);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(bar.GetComponent<DataViz::Interaction::DataElementView>(), element);
    EXPECT_EQ(element->DataSet(), data);
    EXPECT_EQ(element->Series(), &series);
    EXPECT_EQ(element->Point(), &series.points[1]);
    EXPECT_EQ(PrimitiveFactory::MakeSelectable(nullptr, data, &series, &series.points[1]), nullptr);
}

}  // namespace

// A piece made selectable the quick way (its renderer known) is in every respect the element the
// general door makes of the same piece: parts, layer, hit shape, look, data, and what highlighting
// and selecting do to it.
TEST_F(PrimitiveFactoryTest, APieceMadeSelectableIsWhatMakeSelectableMakesOfIt) {
    using DataViz::Interaction::DataElementView;
    const auto data = VisualizationTesting::MakeSet("food-security-geography", "Food", {}, {3});
    const auto& series = data->series[0];
    const auto small = MeshBuilder::CreateTrapezoidPrism(1, 0.6f, 0.3f, 0.4f);
    const auto large = MeshBuilder::CreatePieSlice(0, 90, 0.2f, 1, 0.2f, 64);
    const struct {
        const char* name;
        std::function<SceneObject&(Engine::Transform*)> make;
    } cases[] = {
        {"box", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateBox({1, 2, 3}, {0.2f, 0.5f, 0.3f}, Teal, p, "Bar"); }},
        {"sphere", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateSphere({1, 2, 3}, 0.4f, Teal, p, "Marker"); }},
        {"cylinder glyph", [](auto* p) -> SceneObject& { return PrimitiveFactory::CreateGlyph(GlyphKind::Cylinder, {1, 2, 3}, {0.1f, 0.3f, 0.1f}, Teal, p, "Tree"); }},
        {"recoloured sphere", [](auto* p) -> SceneObject& {
             SceneObject& marker = PrimitiveFactory::CreateSphere({1, 2, 3}, 0.4f, Teal, p, "Faded");
             PrimitiveFactory::ApplyColor(marker, {0.1f, 0.6f, 0.5f, 0.2f});
             return marker;
         }},
        {"small mesh (convex)", [&](auto* p) -> SceneObject& { return PrimitiveFactory::CreateMeshObject(small, {1, 2, 3}, Teal, p, "Stage"); }},
        {"large mesh", [&](auto* p) -> SceneObject& { return PrimitiveFactory::CreateMeshObject(large, {1, 2, 3}, Teal, p, "Slice"); }},
    };
    for (const auto& c : cases) {
        SceneObject& general = c.make(at);
        SceneObject& quick = c.make(at);
        DataElementView& viaGeneral = *PrimitiveFactory::MakeSelectable(&general, data, &series, &series.points[1]);
        DataElementView& viaQuick = PrimitiveFactory::MakePieceSelectable(quick, data, &series, &series.points[1]);

        ASSERT_EQ(quick.GetComponentCount(), general.GetComponentCount()) << c.name;
        for (std::size_t i = 0; i < quick.GetComponentCount(); ++i) {
            const Engine::Component& quickPart = quick.GetComponentAt(i);
            const Engine::Component& generalPart = general.GetComponentAt(i);
            EXPECT_EQ(typeid(quickPart), typeid(generalPart)) << c.name << " part " << i;
            EXPECT_EQ(quickPart.IsActiveAndEnabled(), generalPart.IsActiveAndEnabled()) << c.name << " part " << i;
        }
        EXPECT_EQ(quick.GetLayer(), general.GetLayer()) << c.name;
        EXPECT_EQ(quick.GetLayer(), Engine::Layers::NameToLayer("UI")) << c.name;
        const auto* quickCollider = quick.GetComponent<Engine::Collider>();
        ASSERT_NE(quickCollider, nullptr) << c.name;
        EXPECT_EQ(quickCollider->GetBounds(), general.GetComponent<Engine::Collider>()->GetBounds()) << c.name;
        if (const auto* mesh = quick.GetComponent<Engine::MeshCollider>()) {
            EXPECT_EQ(mesh->convex, general.GetComponent<Engine::MeshCollider>()->convex) << c.name;
            EXPECT_EQ(mesh->GetSharedMesh(), general.GetComponent<Engine::MeshCollider>()->GetSharedMesh()) << c.name;
        }
        EXPECT_NE(MaterialOf(quick), MaterialOf(general)) << c.name << ": each its own material";
        EXPECT_EQ(MaterialOf(quick)->GetColor(), MaterialOf(general)->GetColor()) << c.name;
        EXPECT_EQ(viaQuick.DataSet(), data);
        EXPECT_EQ(viaQuick.Series(), &series);
        EXPECT_EQ(viaQuick.Point(), &series.points[1]);

        const auto lookOf = [](const SceneObject& piece) {
            return std::pair(piece.GetTransform().GetLocalScale(), piece.GetComponent<Engine::Renderer>()->GetSharedMaterial()->GetColor());
        };
        const auto rest = lookOf(general);
        viaQuick.SetHighlighted(true);
        viaGeneral.SetHighlighted(true);
        EXPECT_EQ(lookOf(quick), lookOf(general)) << c.name << " highlighted";
        EXPECT_NE(lookOf(quick), rest) << c.name << " highlighted";
        viaQuick.SetHighlighted(false);
        viaGeneral.SetHighlighted(false);
        EXPECT_EQ(lookOf(quick), rest) << c.name << " back at rest";
        viaGeneral.NotifySelected();
        const auto selected = lookOf(general);
        DataElementView::ClearCurrent();
        viaQuick.NotifySelected();
        EXPECT_EQ(DataElementView::Current(), &viaQuick) << c.name;
        EXPECT_EQ(lookOf(quick), selected) << c.name << " selected";
        DataElementView::ClearCurrent();
        EXPECT_EQ(lookOf(quick), rest) << c.name << " once no longer current";

        // Made selectable again while lit, it keeps its own look, as the general door does.
        viaQuick.SetHighlighted(true);
        EXPECT_EQ(&PrimitiveFactory::MakePieceSelectable(quick, data, &series, &series.points[2]), &viaQuick);
        EXPECT_EQ(viaQuick.Point(), &series.points[2]);
        viaQuick.SetHighlighted(false);
        EXPECT_EQ(lookOf(quick), rest) << c.name << " attached again";
    }
    // A piece without a renderer goes through the general door: it gets its box collider.
    SceneObject& bare = SceneObject::Create("Bare");
    EXPECT_EQ(PrimitiveFactory::MakePieceSelectable(bare, data, &series, &series.points[0]).Point(), &series.points[0]);
    EXPECT_NE(bare.GetComponent<Engine::BoxCollider>(), nullptr);
}
