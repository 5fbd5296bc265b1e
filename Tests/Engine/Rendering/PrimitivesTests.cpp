#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "Engine/Core/Scene.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class PrimitivesTest : public TestSupport::RuntimeFixture {};

// The largest distance of a vertex from the y axis.
float RadiusAboutY(const Mesh& mesh) {
    // Leaves y out, so for a cylinder standing on the y axis this is the radius of its side.
    float radius = 0;
    for (const Vector3& v : mesh.GetVertices()) radius = std::max(radius, Vector3(v.x, 0, v.z).Magnitude());
    return radius;
}

}  // namespace

TEST_F(PrimitivesTest, ShapesHaveTheirSizesAndOutwardFaces) {
    const struct {
        PrimitiveType type;
        const char* name;
        Vector3 size;
        std::size_t vertices;
    } cases[] = {{PrimitiveType::Cube, "Cube", {1, 1, 1}, 24},
                 {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, 0},
                 {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, 0}};
    for (const auto& c : cases) {
        const Mesh& mesh = *Primitives::GetMesh(c.type);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mesh.GetName(), c.name);
        EXPECT_TRUE(Vector3::Approximately(mesh.GetBounds().Size(), c.size, 1e-5f)) << mesh.GetBounds();
        EXPECT_TRUE(Vector3::Approximately(mesh.GetBounds().center, Vector3::Zero, 1e-5f));
        // A count of 0 in the table means that the number of vertices is not fixed for that shape.
        if (c.vertices > 0) {
            EXPECT_EQ(mesh.GetVertices().size(), c.vertices);
        }
        ASSERT_EQ(mesh.GetNormals().size(), mesh.GetVertices().size());
        // Every triangle faces away from the centre, and so does every vertex normal.
        const auto& v = mesh.GetVertices();
        const auto& indices = mesh.GetTriangles();
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const Vector3 a = v[indices[i]], b = v[indices[i + 1]], cc = v[indices[i + 2]];
            // The cross product is the normal given by the winding, and a + b + cc is three times
            // the triangle's centre. As these shapes are convex and centred on the origin, a
            // positive dot product means that the face points outwards. A triangle without area
            // gives 0 and fails as well.
            ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, cc - a), a + b + cc), 0.0f) << "triangle " << i / 3;
        }
        for (std::size_t i = 0; i < v.size(); ++i) ASSERT_GT(Vector3::Dot(mesh.GetNormals()[i], v[i]), 0.0f) << i;
    }
    // Six faces of two triangles with three indices each make 36. The 24 vertices are four per
    // face, so that corners are not shared between faces with different normals.
    EXPECT_EQ(Primitives::GetMesh(PrimitiveType::Cube)->GetIndexCount(0), 36);
    EXPECT_NEAR(RadiusAboutY(*Primitives::GetMesh(PrimitiveType::Cylinder)), 0.5f, 1e-5f);
    // Sphere vertices all lie on the surface.
    for (const Vector3& p : Primitives::GetMesh(PrimitiveType::Sphere)->GetVertices()) EXPECT_NEAR(p.Magnitude(), 0.5f, 1e-5f);
}

TEST_F(PrimitivesTest, CreatedObjectsCarryMeshRendererAndAMatchingCollider) {
    SceneObject& cube = Primitives::Create(PrimitiveType::Cube);
    SceneObject& sphere = Primitives::Create(PrimitiveType::Sphere, "Ball");
    SceneObject& cylinder = Primitives::Create(PrimitiveType::Cylinder);
    // Without a name given, the object is called after its shape.
    EXPECT_EQ(cube.GetName(), "Cube");
    EXPECT_EQ(sphere.GetName(), "Ball");
    EXPECT_EQ(ActiveScene().GetRootCount(), 3u);
    EXPECT_TRUE(cylinder.IsActiveInHierarchy());

    for (auto [object, type] : {std::pair{&cube, PrimitiveType::Cube}, {&sphere, PrimitiveType::Sphere},
                                {&cylinder, PrimitiveType::Cylinder}}) {
        // Pointers are compared here: objects of one type share a single mesh, and all three share
        // the default material, so a change to either would show on the others.
        EXPECT_EQ(object->GetComponent<MeshFilter>()->GetSharedMesh(), Primitives::GetMesh(type));
        EXPECT_EQ(object->GetComponent<MeshRenderer>()->GetSharedMaterial(), Primitives::DefaultMaterial());
    }
    EXPECT_EQ(Primitives::DefaultMaterial()->GetShader().GetName(), "Lit");
    EXPECT_EQ(Primitives::DefaultMaterial()->GetColor(), Color::White);

    const auto* box = cube.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCenter(), Vector3::Zero);
    EXPECT_TRUE(Vector3::Approximately(box->GetSize(), Vector3::One));
    ASSERT_NE(sphere.GetComponent<SphereCollider>(), nullptr);
    EXPECT_FLOAT_EQ(sphere.GetComponent<SphereCollider>()->GetRadius(), 0.5f);
    const auto* capsule = cylinder.GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 0.5f);
    // The height includes the round ends: with radius 0.5 and height 2 the bounds below come out
    // as 1 x 2 x 1.
    EXPECT_FLOAT_EQ(capsule->GetHeight(), 2.0f);
    EXPECT_EQ(capsule->GetDirection(), CapsuleCollider::Direction::Y);
    // The collider's box is the mesh's box.
    EXPECT_TRUE(Vector3::Approximately(capsule->GetBounds().Size(), {1, 2, 1}));
}

// Made with a material of its own, a primitive is what one made and then given that material is:
// the renderer holds it as its own (no copy made on GetMaterial), the rest as usual.
TEST_F(PrimitivesTest, AnOwnMaterialAtCreationIsAsIfSetAfter) {
    const PrimitivePlacement placement{nullptr, {1, 2, 3}, Quaternion::Identity, {2, 2, 2}};
    for (const PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder}) {
        auto own = std::make_shared<Material>(*Primitives::DefaultMaterial());
        own->SetColor(Color::Red);
        SceneObject& made = Primitives::Create(type, "Made", placement, own);
        SceneObject& after = Primitives::Create(type, "After", placement);
        after.GetComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(*own));

        auto* renderer = made.GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->GetSharedMaterial(), own);
        EXPECT_EQ(renderer->GetMaterial(), own) << "its own: no copy";
        EXPECT_EQ(renderer->GetMaterial()->GetColor(), after.GetComponent<MeshRenderer>()->GetMaterial()->GetColor());
        ASSERT_EQ(made.GetComponentCount(), after.GetComponentCount());
        for (std::size_t i = 0; i < made.GetComponentCount(); ++i) {
            const Component& madeComponent = made.GetComponentAt(i);
            const Component& afterComponent = after.GetComponentAt(i);
            EXPECT_EQ(typeid(madeComponent), typeid(afterComponent)) << i;
        }
        EXPECT_EQ(made.GetTransform().GetLocalToWorldMatrix(), after.GetTransform().GetLocalToWorldMatrix());
        EXPECT_EQ(Primitives::DefaultMaterial()->GetColor(), Color::White);
    }
    // Without one: the shared default, as before.
    EXPECT_EQ(Primitives::Create(PrimitiveType::Cube, "Plain", placement, nullptr)
                  .GetComponent<MeshRenderer>()
                  ->GetSharedMaterial(),
              Primitives::DefaultMaterial());
}
