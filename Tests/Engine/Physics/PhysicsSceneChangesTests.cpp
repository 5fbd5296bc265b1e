#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/ColliderTree.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/Random.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Ray casts must see every change made since the last one: poses (of the collider or a parent),
// parents, shapes, meshes, enabling, layers and destruction. Each check compares the query with a
// test of every collider of the scene one by one.
class PhysicsSceneChangesTest : public TestSupport::RuntimeFixture {
protected:
    float R(double lo, double hi) { return static_cast<float>(random.Range(lo, hi)); }
    Vector3 RandomPoint(float half) { return {R(-half, half), R(-half, half), R(-half, half)}; }

    static std::vector<RaycastHit> OneByOne(const Ray& ray, float maxDistance) {
        std::vector<RaycastHit> hits;
        for (Collider* collider : SceneManager::GetActiveScene().FindAll<Collider>()) {
            RaycastHit hit;
            if (collider->IsActiveAndEnabled() && !collider->isTrigger &&
                Physics::DefaultRaycastLayers.Contains(collider->GetSceneObject().GetLayer()) &&
                collider->Raycast(ray, hit, maxDistance))
                hits.push_back(hit);
        }
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance != b.distance ? a.distance < b.distance
                                            : a.collider->GetInstanceId() < b.collider->GetInstanceId();
        });
        return hits;
    }

    // The queries run first, all of them, since the test one by one reads every collider's world pose,
    // and a transform whose pose was read tells of its next change: read before the queries, no
    // change would go untold.
    void ExpectQueriesMatch(int rays = 40, const std::vector<Ray>& aimed = {}, int line = __builtin_LINE()) {
        SCOPED_TRACE(testing::Message() << "checked at line " << line);
        struct Query {
            Ray ray;
            float maxDistance;
            std::vector<RaycastHit> all;
            bool found;
            RaycastHit nearest;
        };
        std::vector<Query> queries;
        for (int i = 0; i < rays; ++i) {
            const Vector3 origin = RandomPoint(12);
            const Ray ray(origin, RandomPoint(4) - origin);
            const float maxDistance = i % 3 == 0 ? R(2, 20) : 100.0f;
            Query query{ray, maxDistance, Physics::RaycastAll(ray, maxDistance), false, {}};
            query.found = Physics::Raycast(ray, query.nearest, maxDistance);
            queries.push_back(std::move(query));
        }
        for (const Ray& ray : aimed) {
            Query query{ray, 100.0f, Physics::RaycastAll(ray, 100.0f), false, {}};
            query.found = Physics::Raycast(ray, query.nearest, 100.0f);
            queries.push_back(std::move(query));
        }
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const Query& query = queries[i];
            const auto expected = OneByOne(query.ray, query.maxDistance);
            ASSERT_EQ(query.all.size(), expected.size()) << "ray " << i;
            for (std::size_t h = 0; h < query.all.size(); ++h) {
                EXPECT_EQ(query.all[h].collider.Get(), expected[h].collider.Get()) << "ray " << i << " hit " << h;
                EXPECT_EQ(query.all[h].distance, expected[h].distance);
            }
            ASSERT_EQ(query.found, !expected.empty()) << "ray " << i;
            if (!expected.empty()) {
                EXPECT_EQ(query.nearest.collider.Get(), expected.front().collider.Get()) << "ray " << i;
            }
        }
    }

    // Casts that change nothing.
    static void Cast(int times = 1) {
        RaycastHit hit;
        for (int i = 0; i < times; ++i) (void)Physics::Raycast(Ray({0, 0, -40}, Vector3::Back), hit);
    }

    // A scene of 150 colliders of every kind, some nested under moving parents.
    void Populate() {
        for (int g = 0; g < 5; ++g) {
            SceneObject& group = SceneObject::Create("Group");
            group.GetTransform().SetLocalPosition(RandomPoint(3));
            groups.push_back(&group);
        }
        for (int i = 0; i < 150; ++i) {
            SceneObject& object = SceneObject::Create("Item", i % 3 == 0 ? nullptr : groups[i % 5]);
            object.GetTransform().SetLocalPosition(RandomPoint(4));
            object.GetTransform().SetLocalEulerAngles(RandomPoint(180));
            object.GetTransform().SetLocalScale({R(0.2, 1.2), R(0.2, 1.2), R(0.2, 1.2)});
            switch (i % 4) {
                case 0: colliders.push_back(&object.AddComponent<BoxCollider>()); break;
                case 1: colliders.push_back(&object.AddComponent<SphereCollider>()); break;
                case 2: colliders.push_back(&object.AddComponent<CapsuleCollider>()); break;
                default: {
                    auto& mesh = object.AddComponent<MeshCollider>();
                    mesh.SetSharedMesh(sharedMesh);
                    colliders.push_back(&mesh);
                }
            }
        }
    }

    Random random{3};
    std::vector<SceneObject*> groups;
    std::vector<Collider*> colliders;
    std::shared_ptr<Mesh> sharedMesh = [] {
        auto mesh = std::make_shared<Mesh>("Tetrahedron");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        mesh->SetTriangles({0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
        return mesh;
    }();
};

}  // namespace

TEST_F(PhysicsSceneChangesTest, PosesAndParentsChangedBetweenQueriesAreSeen) {
    Populate();
    ExpectQueriesMatch();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // A few colliders move, one group turns and grows, one collider changes parent.
        for (int i = 0; i < 10; ++i) colliders[random.Range(0, 150)]->GetTransform().SetLocalPosition(RandomPoint(5));
        Transform& group = groups[random.Range(0, 5)]->GetTransform();
        group.SetLocalEulerAngles(RandomPoint(180));
        group.SetLocalScale({R(0.5, 2), R(0.5, 2), R(0.5, 2)});
        colliders[random.Range(0, 150)]->GetTransform().SetParent(&groups[random.Range(0, 5)]->GetTransform(),
                                                                  round % 2 == 0 ? ParentPose::KeepLocal : ParentPose::KeepWorld);
        ExpectQueriesMatch();
    }
    // Everything moves far at once.
    for (SceneObject* g : groups) g->GetTransform().SetLocalPosition(RandomPoint(6));
    for (int i = 0; i < 150; i += 3) colliders[i]->GetTransform().SetLocalPosition(RandomPoint(6));
    ExpectQueriesMatch();
}

TEST_F(PhysicsSceneChangesTest, ShapesMeshesLayersEnablingAndDestructionBetweenQueriesAreSeen) {
    Populate();
    ExpectQueriesMatch();
    for (Collider* c : colliders) {
        if (auto* box = dynamic_cast<BoxCollider*>(c)) box->SetSize({R(0.5, 3), R(0.5, 3), R(0.5, 3)});
        if (auto* sphere = dynamic_cast<SphereCollider*>(c)) sphere->SetCenter(RandomPoint(1));
        if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) capsule->SetHeight(R(0.5, 5));
    }
    ExpectQueriesMatch();

    // The mesh shared by a quarter of the colliders grows in place.
    sharedMesh->SetVertices({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}});
    ExpectQueriesMatch();

    for (int i = 0; i < 150; i += 7) colliders[i]->SetEnabled(false);
    for (int i = 1; i < 150; i += 11) colliders[i]->GetSceneObject().SetLayer(Layers::IgnoreRaycast);
    groups[1]->SetActive(false);
    for (int i = 2; i < 150; i += 13) colliders[i]->isTrigger = true;
    ExpectQueriesMatch();

    groups[1]->SetActive(true);
    Instantiate(*groups[2]);
    for (int i = 3; i < 150; i += 9) Destroy(&colliders[i]->GetSceneObject());
    Step();
    ExpectQueriesMatch();

    // A collider whose scale becomes NaN leaves the others hittable, and comes back when it is mended.
    Transform& broken = groups[0]->GetTransform();
    broken.SetLocalScale({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    ExpectQueriesMatch();
    broken.SetLocalScale(Vector3::One);
    ExpectQueriesMatch();

    LoadScene([](Scene&) {});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -20}, Vector3::Forward), hit));
}

TEST_F(PhysicsSceneChangesTest, AMeshOnlyItsColliderHeldMayBeReplacedOrDroppedBetweenCasts) {
    // A square of two triangles, facing the ray, at depth z.
    const auto square = [](float z) {
        auto mesh = std::make_shared<Mesh>("Square");
        mesh->SetVertices({{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        return mesh;
    };
    auto& collider = SceneObject::Create("Sheet").AddComponent<MeshCollider>();
    collider.SetSharedMesh(square(2));
    const Ray ray({0, 0, -1}, Vector3::Forward);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3);

    // Each old mesh dies with the call that replaces it; the next cast must not look at it.
    collider.SetSharedMesh(square(5));
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 6);
    collider.SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_TRUE(Physics::RaycastAll(ray).empty());
    collider.SetSharedMesh(square(1));
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 2);
}

TEST_F(PhysicsSceneChangesTest, MovesOfAParentAndOfItsCollidersAreSeenWhetherTheyToldOrNot) {
    using Engine::Detail::ColliderTree;
    Populate();
    SceneObject& wall = SceneObject::Create("Wall");
    Transform& wallPose = wall.GetTransform();
    wallPose.SetLocalPosition({1, -1, 2});
    // More bricks than two batches of pose reads, so that a group can be caught half read.
    constexpr int count = 1200;
    static_assert(count > 2 * ColliderTree::ReadsPerCast);
    std::vector<Transform*> bricks;
    for (int i = 0; i < count; ++i) {
        SceneObject& brick = wall.CreateChild("Brick");
        brick.GetTransform().SetLocalPosition({static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40) * 0.5f - 7, R(-1, 1)});
        brick.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
        brick.AddComponent<BoxCollider>();
        bricks.push_back(&brick.GetTransform());
    }
    const int settle = ColliderTree::CalmCasts + count / static_cast<int>(ColliderTree::ReadsPerCast) + 2;
    const auto brick = [&](int i) -> BoxCollider& { return *bricks[i]->GetSceneObject().GetComponent<BoxCollider>(); };
    // A ray that meets a brick moved to local, first, in front of the other bricks. Worked out from the
    // wall's local values: reading its world pose would change what the tree is told.
    const auto at = [&](Vector3 local) {
        const Vector3 point =
            Matrix4x4::TRS(wallPose.GetLocalPosition(), wallPose.GetLocalRotation(), wallPose.GetLocalScale()).MultiplyPoint3x4(local);
        return Ray(point - Vector3(0, 0, 0.6f), Vector3::Forward);
    };

    // Calm for long enough, the groups listen: every change tells.
    Cast(settle);
    ExpectQueriesMatch();
    bricks[10]->SetLocalPosition({0, 0, 0});
    brick(11).SetSize({3, 1, 1});
    sharedMesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}});
    ExpectQueriesMatch();
    // A brick that told is listened to again: its next move tells too.
    bricks[12]->SetLocalPosition({4, 0, -4});
    Cast();
    bricks[12]->SetLocalPosition({-4, 0, -4});
    ExpectQueriesMatch(40, {at({-4, 0, -4})});
    // The wall moves and comes back before the next cast: every brick was told, none moved.
    wallPose.SetLocalPosition({5, 5, 5});
    wallPose.SetLocalPosition({1, -1, 2});
    ExpectQueriesMatch();

    // The wall moves: from then on no brick is read, so their changes tell nobody.
    wallPose.SetLocalEulerAngles({0, 30, 0});
    Cast();
    bricks[20]->SetLocalPosition({1, 1, -4});
    bricks[900]->SetLocalScale({2, 0.5f, 1});
    brick(901).SetCenter({0, 3, 0});
    wallPose.SetLocalScale({1.5f, 1, 1});
    ExpectQueriesMatch(40, {at({1, 1, -4})});

    // Half read: the first batch of bricks tells again, the rest still does not; one the test read
    // itself tells too.
    wallPose.SetLocalPosition({0, 0, 1});
    Cast();
    Cast(ColliderTree::CalmCasts);
    bricks[3]->SetLocalPosition({-3, 2, -4});
    bricks[1000]->SetLocalPosition({3, -2, -4});
    (void)bricks[700]->GetPosition();
    bricks[700]->SetLocalPosition({0, -3, -4});
    ExpectQueriesMatch(40, {at({-3, 2, -4}), at({3, -2, -4}), at({0, -3, -4})});

    // A brick whose transform is replaced is followed through the new one, the old one being gone.
    Transform& replaced = bricks[5]->GetSceneObject().AddComponent<RectTransform>();
    bricks[5] = &replaced;
    ExpectQueriesMatch();
    replaced.SetLocalPosition({-5, 3, -4});
    wallPose.SetLocalPosition({0, 0.5f, 1});
    Cast();
    bricks[5]->SetLocalPosition({5, 3, -4});
    ExpectQueriesMatch(40, {at({5, 3, -4})});

    // Back to listening after a stretch of moves; then a brick changes parent, one is disabled and one
    // destroyed while the wall watches again.
    for (int i = 0; i < 5; ++i) {
        wallPose.SetLocalPosition({0.1f * static_cast<float>(i), 0, 1});
        Cast();
    }
    Cast(settle);
    bricks[30]->SetLocalPosition({2, 2, -4});
    ExpectQueriesMatch(40, {at({2, 2, -4})});
    // A brick sent to infinity, changed again while there, leaves the others hittable.
    const float inf = std::numeric_limits<float>::infinity();
    bricks[31]->SetLocalPosition({inf, 0, 0});
    Cast();
    bricks[31]->SetLocalPosition({inf, 1, 0});
    bricks[32]->SetLocalPosition({-2, -2, -4});
    ExpectQueriesMatch(40, {at({2, 2, -4}), at({-2, -2, -4})});
    wallPose.SetLocalEulerAngles({0, -20, 10});
    Cast();
    bricks[40]->SetParent(&groups[0]->GetTransform(), ParentPose::KeepWorld);
    bricks[41]->SetParent(nullptr, ParentPose::KeepLocal);
    brick(42).SetEnabled(false);
    Destroy(&bricks[43]->GetSceneObject());
    Step();
    bricks[44]->SetLocalPosition({-1, -1, -4});
    ExpectQueriesMatch(40, {at({-1, -1, -4})});
}

// A parent whose colliders all go leaves its room to the next parent to gain some: what was there
// before is never hit again, what comes is, however many there were each time.
TEST_F(PhysicsSceneChangesTest, CollidersOfParentsEmptiedAndFilledAgainAreSeen) {
    Populate();
    ExpectQueriesMatch();
    for (const int count : {120, 30, 200}) {
        SCOPED_TRACE(count);
        for (SceneObject* group : groups) {
            for (std::size_t i = group->GetChildCount(); i-- > 0;) Destroy(&group->GetChild(i));
        }
        Step();
        ExpectQueriesMatch();
        SceneObject& chart = SceneObject::Create("Chart");
        chart.GetTransform().SetLocalPosition(RandomPoint(2));
        for (int i = 0; i < count; ++i) {
            SceneObject& bar = SceneObject::Create("Bar", &chart);
            bar.GetTransform().SetLocalPosition(RandomPoint(5));
            bar.GetTransform().SetLocalScale({R(0.2, 1), R(0.2, 1), R(0.2, 1)});
            bar.AddComponent<BoxCollider>();
        }
        ExpectQueriesMatch();
        groups.assign({&chart});
    }
}

// Colliders come in runs under one parent, as a chart's bars do, then under another; the groups of
// parents emptied in between give their places to others. Each new collider is hit by a ray aimed at
// it straight after it is made, and every query matches the colliders tested one by one.
TEST_F(PhysicsSceneChangesTest, CollidersAddedInRunsUnderParentsWhoseGroupsMoveAreHitAtOnce) {
    std::vector<SceneObject*> parents;
    for (int p = 0; p < 4; ++p) {
        SceneObject& parent = SceneObject::Create("Parent");
        parent.GetTransform().SetLocalPosition(RandomPoint(3));
        parents.push_back(&parent);
    }
    // Parent index per run, null for the scene's roots; -1 empties the next parent named.
    const std::vector<int> runs = {0, 0, 1, -1, 0, 2, 2, 3, -1, 2, 1, 0, 4, 4, 1};
    bool empty = false;
    int made = 0;
    for (const int run : runs) {
        if (run < 0) {
            empty = true;
            continue;
        }
        SceneObject* parent = run < 4 ? parents[static_cast<std::size_t>(run)] : nullptr;
        if (std::exchange(empty, false) && parent != nullptr) {
            for (std::size_t i = parent->GetChildCount(); i-- > 0;) DestroyImmediate(&parent->GetChild(i));
            ExpectQueriesMatch(10);
        }
        for (int i = 0; i < 3; ++i, ++made) {
            SceneObject& bar = SceneObject::Create("Bar", parent);
            bar.GetTransform().SetPosition(Vector3(static_cast<float>(made) * 3.0f, 40.0f, 0.0f));
            auto& box = bar.AddComponent<BoxCollider>();
            RaycastHit hit;
            const Ray down(Vector3(static_cast<float>(made) * 3.0f, 60.0f, 0.0f), Vector3::Down);
            ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f)) << "bar " << made;
            EXPECT_EQ(hit.collider.Get(), &box) << "bar " << made;
        }
        ExpectQueriesMatch(10);
    }
}
