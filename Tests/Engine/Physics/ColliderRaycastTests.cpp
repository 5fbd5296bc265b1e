/*
 * Tests ray casts and bounds of box, sphere, capsule and mesh colliders. The main test compares
 * each cast with a slow independent search: Shapes builds a collider together with a function that
 * tells whether a local point is inside, InsideWorld takes world points into that space, and
 * FirstInside walks along the ray until it enters. The other tests use small scenes with distances
 * worked out by hand. They cover starts inside a shape, limits, holes, bounds, fitting to a mesh
 * and meshes that change after they were assigned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/Random.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/Primitives.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// A collider and, for checking it, whether a local point lies inside its shape.
struct Shape {
    std::string name;
    Collider* collider = nullptr;
    // Takes a point in the collider's local space, before scale and rotation, so it can state the
    // plain dimensions that were set on the collider.
    std::function<bool(Vector3)> insideLocal;
};

float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

bool InsideCapsule(Vector3 p, Vector3 a, Vector3 b, float radius) {
    const Vector3 ab = b - a;
    // The nearest point of the segment lies at the fraction s, held within 0 and 1 so that points
    // beyond an end are measured from that end, which makes the round caps. A segment of length
    // zero takes s = 0 and becomes a sphere, which also avoids a division by zero.
    const float s = ab.SqrMagnitude() > 0 ? Clamp01(Vector3::Dot(p - a, ab) / ab.SqrMagnitude()) : 0.0f;
    return (p - (a + ab * s)).SqrMagnitude() <= radius * radius;
}

// A mesh of boxes, each from the cube primitive's faces.
std::shared_ptr<Mesh> BoxesMesh(const std::vector<Bounds>& boxes) {
    const Mesh& cube = *Primitives::GetMesh(PrimitiveType::Cube);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const Bounds& box : boxes) {
        // Indices of a box count from its own first vertex, so they are shifted by the number of
        // vertices already stored. This must be read before the box's vertices are added.
        const int first = static_cast<int>(vertices.size());
        // Multiplying by the full size works because the cube primitive has edges of length 1
        // around the origin.
        for (const Vector3& v : cube.GetVertices()) vertices.push_back(box.center + Vector3::Scale(v, box.Size()));
        for (int i : cube.GetTriangles()) triangles.push_back(first + i);
    }
    auto mesh = std::make_shared<Mesh>("Boxes");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

class ColliderRaycastTest : public TestSupport::RuntimeFixture {
protected:
    // Under a parent that is turned and scaled unevenly, so the child's turned and unevenly scaled
    // shape is also sheared in the world.
    SceneObject& Place(const std::string& name, bool sheared) {
        SceneObject& object = SceneObject::Create(name);
        Transform& t = object.GetTransform();
        if (sheared) {
            SceneObject& parent = SceneObject::Create(name + " parent");
            parent.GetTransform().SetLocalPosition({0.5f, -0.3f, 0.2f});
            parent.GetTransform().SetLocalEulerAngles({20, 0, 0});
            parent.GetTransform().SetLocalScale({1.5f, 1, 0.5f});
            t.SetParent(&parent.GetTransform(), ParentPose::KeepLocal);
        }
        t.SetLocalPosition({0.3f, 0.2f, -0.4f});
        t.SetLocalEulerAngles({30, 45, 10});
        t.SetLocalScale({2, 0.5f, 1.25f});
        return object;
    }

    std::vector<Shape> Shapes(bool sheared) {
        std::vector<Shape> shapes;
        {
            auto& box = Place("box", sheared).AddComponent<BoxCollider>();
            box.SetCenter({0.2f, 0, -0.1f});
            box.SetSize({1, 2, -0.6f});  // a negative size spans the same box
            // The limits are half of each size around the centre: 0.5, 1 and 0.3, with z shifted
            // by the centre's -0.1.
            shapes.push_back({"box", &box, [](Vector3 p) {
                                  return std::abs(p.x - 0.2f) <= 0.5f && std::abs(p.y) <= 1 && std::abs(p.z + 0.1f) <= 0.3f;
                              }});
        }
        {
            auto& sphere = Place("sphere", sheared).AddComponent<SphereCollider>();
            sphere.SetCenter({0.1f, 0.2f, 0});
            sphere.SetRadius(0.7f);
            shapes.push_back({"sphere", &sphere, [](Vector3 p) { return (p - Vector3(0.1f, 0.2f, 0)).Magnitude() <= 0.7f; }});
        }
        for (auto direction : {CapsuleCollider::Direction::X, CapsuleCollider::Direction::Z}) {
            auto& capsule = Place("capsule", sheared).AddComponent<CapsuleCollider>();
            capsule.SetCenter({0, 0.1f, 0});
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.6f);
            capsule.SetDirection(direction);
            // The end points are copied into the function below, so it does not depend on later
            // changes to the capsule. With height 1.6 and radius 0.3 the segment between the caps
            // is 1 long.
            const Vector3 a = capsule.SegmentStart(), b = capsule.SegmentEnd();
            shapes.push_back({"capsule", &capsule, [a, b](Vector3 p) { return InsideCapsule(p, a, b, 0.3f); }});
        }
        {
            auto& mesh = Place("mesh", sheared).AddComponent<MeshCollider>();
            mesh.SetSharedMesh(BoxesMesh({Bounds({0, 0.1f, 0.2f}, {1.2f, 0.8f, 1.6f})}));
            shapes.push_back({"mesh", &mesh, [](Vector3 p) {
                                  return std::abs(p.x) <= 0.6f && std::abs(p.y - 0.1f) <= 0.4f && std::abs(p.z - 0.2f) <= 0.8f;
                              }});
        }
        return shapes;
    }

    static bool InsideWorld(const Shape& shape, Vector3 world) {
        // The point is taken back into local space and the shape is not moved into the world. A
        // sheared sphere or capsule has no simple description there, but its local test stays
        // exact.
        return shape.insideLocal(shape.collider->GetTransform().InverseTransformPoint(world));
    }

    // The first distance along the ray at which the point is inside the shape: marched in small
    // steps, then narrowed by halving; -1 when it never is.
    static float FirstInside(const Shape& shape, const Ray& ray, float from, float to) {
        // A stretch inside the shape shorter than this step can be stepped over, in which case the
        // ray counts as a miss.
        constexpr float step = 0.002f;
        for (float t = from; t <= to; t += step) {
            if (!InsideWorld(shape, ray.GetPoint(t))) continue;
            // The previous sample was outside and this one is inside, so the surface lies between
            // them. The 30 halvings shrink 0.002 to below what a float can resolve at these
            // distances.
            float outside = std::max(t - step, 0.0f), inside = t;
            for (int i = 0; i < 30; ++i) {
                const float mid = 0.5f * (outside + inside);
                (InsideWorld(shape, ray.GetPoint(mid)) ? inside : outside) = mid;
            }
            return inside;
        }
        return -1;
    }
};

}  // namespace

TEST_F(ColliderRaycastTest, EveryKindIsHitExactlyUnderRotationAndUnevenScale) {
    for (bool sheared : {false, true}) {
        for (const Shape& shape : Shapes(sheared)) {
            SCOPED_TRACE(shape.name + (sheared ? " (sheared)" : ""));
            const Bounds bounds = shape.collider->GetBounds();
            const Vector3 centre = bounds.center;
            // Half the diagonal of the world bounds: a ball of this radius around the centre holds
            // the whole shape.
            const float reach = bounds.extents.Magnitude();
            // A fixed seed gives the same rays on every run, so a failing ray number can be
            // repeated.
            Random random(7);
            int hits = 0, misses = 0;
            for (int i = 0; i < 80; ++i) {
                const auto r = [&] { return static_cast<float>(random.Range(-1.0, 1.0)); };
                const Vector3 origin = centre + Vector3(r(), r(), r()).Normalized() * 6.0f;
                // Aiming at points spread around the centre, and not at the centre itself, gives a
                // mix of hits, grazing hits and misses.
                const Vector3 target = centre + Vector3(r(), r(), r()) * reach * 0.5f;
                const Ray ray(origin, target - origin);
                // The origin is 6 from the centre, so no point of the shape is nearer than 6 -
                // reach or farther than 6 + reach. Searching just this part saves many steps, and
                // the extra 0.01 makes the first sample fall outside.
                const float expected = FirstInside(shape, ray, 6.0f - reach - 0.01f, 6.0f + reach);

                RaycastHit hit;
                const bool got = shape.collider->Raycast(ray, hit);
                // Hit or miss must agree in both directions, so a collider that reports too many
                // hits fails just like one that reports too few.
                ASSERT_EQ(got, expected >= 0) << "ray " << i << " expected " << expected << ", got " << hit.distance;
                if (!got) {
                    ++misses;
                    continue;
                }
                ++hits;
                EXPECT_NEAR(hit.distance, expected, 1e-3f) << "ray " << i;
                EXPECT_EQ(hit.collider.Get(), shape.collider);
                EXPECT_TRUE(Vector3::Approximately(hit.point, ray.GetPoint(hit.distance), 1e-4f));
                EXPECT_NEAR(hit.normal.Magnitude(), 1, 1e-4f);
                // The normal points back towards the side the ray came from.
                EXPECT_LT(Vector3::Dot(hit.normal, ray.direction), 0) << "ray " << i;
                // Just outside along the normal, just inside against it.
                EXPECT_FALSE(InsideWorld(shape, hit.point + hit.normal * 1e-3f)) << "ray " << i;
                EXPECT_TRUE(InsideWorld(shape, hit.point - hit.normal * 1e-3f)) << "ray " << i;
                // The bounds hold the hit.
                Bounds grown = bounds;
                grown.Expand(1e-3f);
                EXPECT_TRUE(grown.Contains(hit.point));
                // Neighbouring rays meet the surface in the plane the normal is perpendicular to.
                const Vector3 side = Vector3::Cross(ray.direction, Vector3(0.3f, 1, 0.2f)).Normalized() * 2e-3f;
                RaycastHit near;
                // The second ray runs parallel, 0.002 to the side. If it misses or lands on a face
                // turned by 1 degree or more, there is no common plane to compare. Otherwise the
                // offset between the two hits may leave the plane by 5 percent of its length,
                // which leaves room for curved surfaces.
                if (shape.collider->Raycast(Ray(origin + side, ray.direction), near) &&
                    Vector3::Angle(near.normal, hit.normal) < 1) {
                    EXPECT_LT(std::abs(Vector3::Dot(near.point - hit.point, hit.normal)),
                              0.05f * (near.point - hit.point).Magnitude() + 1e-5f)
                        << "ray " << i;
                }
            }
            // Guards against an empty check: without enough hits and misses among the 80 rays, the
            // comparisons above would prove little.
            EXPECT_GT(hits, 15);
            EXPECT_GT(misses, 5);
        }
    }
}

TEST_F(ColliderRaycastTest, SolidShapesAreNotHitFromInsideButAMeshIsFromBothSides) {
    for (const Shape& shape : Shapes(false)) {
        SCOPED_TRACE(shape.name);
        // Each start point is known to be inside its shape. The last one serves the box and both
        // capsules: for the capsule along z it is 0.2 from the axis, within the radius of 0.3.
        const Vector3 inside = shape.collider->GetTransform().TransformPoint(shape.name == "mesh" ? Vector3(0, 0.1f, 0.2f)
                                                                             : shape.name == "sphere"
                                                                                 ? Vector3(0.1f, 0.2f, 0)
                                                                                 : Vector3(0.2f, 0.1f, 0));
        ASSERT_TRUE(InsideWorld(shape, inside));
        RaycastHit hit;
        const bool got = shape.collider->Raycast(Ray(inside, {0.2f, 1, 0.1f}), hit);
        if (shape.name == "mesh") {
            ASSERT_TRUE(got);
            EXPECT_LT(Vector3::Dot(hit.normal, Vector3(0.2f, 1, 0.1f)), 0);  // faces the origin, inside
            // A step further along the ray is outside, so the hit is on the wall where the ray
            // leaves.
            EXPECT_FALSE(InsideWorld(shape, hit.point + Vector3(0.2f, 1, 0.1f).Normalized() * 1e-3f));
        } else {
            EXPECT_FALSE(got);
        }
    }
}

TEST_F(ColliderRaycastTest, MaximumDistanceIsInclusiveAndAMissLeavesTheHitAlone) {
    auto& box = SceneObject::Create("Box").AddComponent<BoxCollider>();
    box.GetTransform().SetLocalScale({1, 1, 4});
    // The default box is 1 wide, and the scale of 4 puts its near face at z = -2, so the distance
    // from z = -5 is 3.
    const Ray ray({0, 0, -5}, Vector3::Forward);
    RaycastHit hit;
    ASSERT_TRUE(box.Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3);
    EXPECT_EQ(hit.normal, Vector3::Back);
    EXPECT_TRUE(box.Raycast(ray, hit, 3));
    RaycastHit untouched;
    // A marker value: after the miss it must still be there, so a caller can keep its best hit so
    // far while trying more colliders.
    untouched.distance = 42;
    EXPECT_FALSE(box.Raycast(ray, untouched, 2.99f));
    EXPECT_EQ(untouched.distance, 42);
    EXPECT_EQ(untouched.collider.Get(), nullptr);
    // Starting on the face and going in counts; going out does not.
    EXPECT_TRUE(box.Raycast(Ray({0, 0, -2}, Vector3::Forward), hit));
    EXPECT_FLOAT_EQ(hit.distance, 0);
    EXPECT_FALSE(box.Raycast(Ray({0, 0, -2}, Vector3::Back), hit));
}

TEST_F(ColliderRaycastTest, AConcaveMeshIsHitThroughItsHoleOnlyWhereThereIsMaterial) {
    // A square frame in the x-y plane: outer 3 x 3, a 1 x 1 hole, 0.4 deep.
    auto frame = BoxesMesh({Bounds({0, 1, 0}, {3, 1, 0.4f}), Bounds({0, -1, 0}, {3, 1, 0.4f}),
                            Bounds({-1, 0, 0}, {1, 1, 0.4f}), Bounds({1, 0, 0}, {1, 1, 0.4f})});
    SceneObject& object = SceneObject::Create("Frame");
    object.GetTransform().SetPositionAndRotation({2, 0, 0}, Quaternion::Euler(0, 90, 0));  // faces +x
    object.GetTransform().SetLocalScale({2, 1, 1});
    auto& collider = object.AddComponent<MeshCollider>();
    collider.SetSharedMesh(frame);
    collider.convex = true;  // stored only: the hole stays a hole

    // After the turn the frame's depth of 0.4 lies along world x, so its near face is at 2 - 0.2 =
    // 1.8, which is 6.8 from x = -5. The doubled width reaches 3 to each side, so z = 1.5 meets a
    // side piece and z = 3.1 passes by.
    const struct {
        Vector3 origin;
        bool hit;
        float distance;
    } cases[] = {{{-5, 0, 0}, false, 0},     // straight through the hole
                 {{-5, 0, 0.9f}, false, 0},  // the hole is 2 wide after the scale (local x = world -z)
                 {{-5, 1, 0}, true, 6.8f},   // the top bar
                 {{-5, 0, 1.5f}, true, 6.8f},
                 {{-5, 0, 3.1f}, false, 0}};  // past the side
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_EQ(collider.Raycast(Ray(c.origin, Vector3::Right), hit), c.hit) << c.origin;
        if (c.hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.origin;
            EXPECT_TRUE(Vector3::Approximately(hit.normal, Vector3::Left, 1e-5f)) << hit.normal;
        }
    }
    // Without a mesh nothing is hit.
    collider.SetSharedMesh(nullptr);
    RaycastHit hit;
    EXPECT_FALSE(collider.Raycast(Ray({-5, 1, 0}, Vector3::Right), hit));
    // With no mesh the bounds shrink to a point at the object's position.
    EXPECT_EQ(collider.GetBounds(), Bounds({2, 0, 0}, Vector3::Zero));
}

TEST_F(ColliderRaycastTest, BoundsAreExactForEachKindAlsoWhenInactive) {
    SceneObject& object = SceneObject::Create("Object");
    object.GetTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    object.GetTransform().SetLocalScale({2, 3, 4});
    object.SetActive(false);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetCenter({0, 1, 0});
    box.SetSize({1, 1, 1});
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(1);
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3);  // a segment of 2 along local y
    box.SetEnabled(false);

    // Local x becomes world -z (scale 2), local z world x (scale 4), local y world y (scale 3).
    const struct {
        const Collider* collider;
        Bounds expected;
    } cases[] = {{&box, Bounds({1, 5, 3}, {4, 3, 2})},
                 {&sphere, Bounds({1, 2, 3}, {8, 6, 4})},
                 {&capsule, Bounds({1, 2, 3}, {4, 9, 2})}};
    for (const auto& c : cases) {
        const Bounds b = c.collider->GetBounds();
        EXPECT_TRUE(Vector3::Approximately(b.center, c.expected.center, 1e-4f)) << b;
        EXPECT_TRUE(Vector3::Approximately(b.Size(), c.expected.Size(), 1e-4f)) << b;
    }
}

TEST_F(ColliderRaycastTest, ABoxColliderAddedBesideAMeshTakesTheMeshesBounds) {
    SceneObject& object = SceneObject::Create("Slice");
    object.AddComponent<MeshFilter>().SetSharedMesh(BoxesMesh({Bounds({1, 2, 3}, {2, 4, 6})}));
    // The box is fitted when it is added, so the mesh has to be in place before this line.
    const auto& fitted = object.AddComponent<BoxCollider>();
    EXPECT_TRUE(Vector3::Approximately(fitted.GetCenter(), {1, 2, 3}));
    EXPECT_TRUE(Vector3::Approximately(fitted.GetSize(), {2, 4, 6}));
    // A clone keeps what the original has, not the mesh's box again.
    object.GetComponent<BoxCollider>()->SetSize({9, 9, 9});
    EXPECT_EQ(Instantiate(object).GetComponent<BoxCollider>()->GetSize(), Vector3(9, 9, 9));
    // With no mesh beside it there is nothing to fit, and the size stays 1 on each axis.
    EXPECT_EQ(SceneObject::Create("Plain").AddComponent<BoxCollider>().GetSize(), Vector3::One);
}

TEST_F(ColliderRaycastTest, AMeshEditedInPlaceIsHitWhereItNowIs) {
    auto quad = std::make_shared<Mesh>("Quad");
    quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    // Both triangles share the diagonal from (-1, -1) to (1, 1): the first covers the upper-left
    // half, the second the lower-right. The two rays below pass through one half each.
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    auto& collider = SceneObject::Create("Quad").AddComponent<MeshCollider>();
    collider.SetSharedMesh(quad);
    const Ray upperLeft({-0.5f, 0.5f, -5}, Vector3::Forward), lowerRight({0.5f, -0.5f, -5}, Vector3::Forward);
    RaycastHit hit;
    ASSERT_TRUE(collider.Raycast(upperLeft, hit));
    EXPECT_FLOAT_EQ(hit.distance, 5);

    // The same mesh object is changed and the collider is not told. A collider that kept older
    // triangles would still report 5, while the new plane at z = 2 gives 7.
    quad->SetVertices({{-1, -1, 2}, {-1, 1, 2}, {1, 1, 2}, {1, -1, 2}});
    ASSERT_TRUE(collider.Raycast(upperLeft, hit));
    EXPECT_FLOAT_EQ(hit.distance, 7);
    EXPECT_TRUE(collider.Raycast(lowerRight, hit));

    quad->SetTriangles({0, 1, 2});  // only the upper-left half is left
    EXPECT_TRUE(collider.Raycast(upperLeft, hit));
    EXPECT_FALSE(collider.Raycast(lowerRight, hit));
    // This ray starts at z = 3, beyond the plane at z = 2, and a surface behind the origin does
    // not count.
    EXPECT_FALSE(collider.Raycast(Ray({-0.5f, 0.5f, 3}, Vector3::Forward), hit));

    // Another mesh in its place is hit instead.
    auto other = std::make_shared<Mesh>("Other");
    other->SetVertices({{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}});
    other->SetTriangles({0, 1, 2, 0, 2, 3});
    collider.SetSharedMesh(other);
    // The new mesh covers x from 0 to 1, so the ray at x = -0.5 now misses. A hit here would come
    // from the mesh that was replaced.
    EXPECT_FALSE(collider.Raycast(upperLeft, hit));
    ASSERT_TRUE(collider.Raycast(Ray({0.5f, 0.5f, -5}, Vector3::Forward), hit));
    EXPECT_FLOAT_EQ(hit.distance, 6);
}
