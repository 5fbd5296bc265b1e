/*
 * Checks ray casts against small scenes whose hits can be worked out by hand. Boxes are lined up
 * on the z axis and one shared ray is sent through them, so a box's position decides its distance
 * and its place in the results. Most checks ask both for the nearest hit and for the full list,
 * which must agree on what is hittable and on order. The tests then vary distance limits, layers,
 * triggers, activity, ties and broken input.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/SphereCollider.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class PhysicsRaycastTest : public TestSupport::RuntimeFixture {
protected:
    // The position is set in world space after parenting, so a box lands where the test says
    // whatever its parent's pose.
    BoxCollider& Box(const char* name, Vector3 position, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }

    // Keeps the order of the hits, so comparing the result checks sorting as well as membership.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.collider->GetName());
        return names;
    }

    // Starts at z = -1, so a default box of size 1 centred at z is met at distance z + 0.5: its
    // near face is at z - 0.5, and the ray begins one unit before zero.
    const Ray alongZ{Vector3{0, 0, -1}, Vector3::Forward};
};

}  // namespace

TEST_F(PhysicsRaycastTest, NearestHitAndAllHitsInDistanceOrderWithinTheMaximumDistance) {
    // Created out of distance order, so the sorted result cannot come from creation order. Aside
    // spans x from 2.5 to 3.5 and the ray passes it by.
    Box("Far", {0, 0, 8});
    Box("Near", {0, 0, 2});
    Box("Middle", {0, 0, 5});
    Box("Aside", {3, 0, 5});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(alongZ, hit));
    EXPECT_EQ(hit.collider->GetName(), "Near");
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 1.5f));
    EXPECT_EQ(hit.normal, Vector3::Back);

    const auto all = Physics::RaycastAll(alongZ);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Near", "Middle", "Far"}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FLOAT_EQ(all[1].distance, 5.5f);
    EXPECT_FLOAT_EQ(all[2].distance, 8.5f);

    // The limit is inclusive: Middle, met at exactly 5.5, is kept.
    EXPECT_EQ(Names(Physics::RaycastAll(alongZ, 5.5f)), (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_TRUE(Physics::Raycast(alongZ, hit, 2.5f));
    EXPECT_FALSE(Physics::Raycast(alongZ, hit, 2.4f));
    EXPECT_TRUE(Physics::RaycastAll(alongZ, 2.4f).empty());
}

TEST_F(PhysicsRaycastTest, LayerMasksAndTheTriggerRule) {
    auto& ignored = Box("Ignored", {0, 0, 2});
    ignored.GetSceneObject().SetLayer(2);
    auto& trigger = Box("Trigger", {0, 0, 4});
    trigger.isTrigger = true;
    auto& other = Box("Other", {0, 0, 6});
    other.GetSceneObject().SetLayer(8);
    Box("Plain", {0, 0, 8});

    EXPECT_EQ(Physics::DefaultRaycastLayers, ~LayerMask::Of(2));
    // Ignored is on layer 2, Other on 8, Trigger and Plain on the default 0. A hit needs its layer
    // in the mask and, for a trigger, the Collide option as well: layer 0 with Collide gives
    // Trigger and Plain, but not Other.
    const struct {
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<std::string> hits;
    } cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggers::Ignore, {"Other", "Plain"}},
        {Physics::DefaultRaycastLayers, QueryTriggers::Collide, {"Trigger", "Other", "Plain"}},
        {LayerMask::Everything(), QueryTriggers::Ignore, {"Ignored", "Other", "Plain"}},
        {LayerMask::Of(0), QueryTriggers::Collide, {"Trigger", "Plain"}},
        {LayerMask::Of(8) | LayerMask::Of(2), QueryTriggers::Ignore, {"Ignored", "Other"}},
        {LayerMask::Nothing(), QueryTriggers::Collide, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(Physics::RaycastAll(alongZ, 100, c.mask, c.triggers)), c.hits) << c.mask.bits;
        RaycastHit hit;
        // Asserted, not just expected, because the name check below reads the collider of the hit.
        ASSERT_EQ(Physics::Raycast(alongZ, hit, 100, c.mask, c.triggers), !c.hits.empty());
        if (!c.hits.empty()) {
            EXPECT_EQ(hit.collider->GetName(), c.hits.front());
        }
    }
}

TEST_F(PhysicsRaycastTest, OnlyEnabledCollidersOnActiveObjectsOfTheActiveSceneAreHit) {
    auto& disabled = Box("Disabled", {0, 0, 2});
    disabled.SetEnabled(false);
    SceneObject& holder = SceneObject::Create("Holder");
    // The box itself stays enabled; only its parent is switched off, which must be enough to hide
    // it.
    Box("InInactive", {0, 0, 3}, &holder);
    holder.SetActive(false);
    auto& doomed = Box("Doomed", {0, 0, 4});
    Box("Live", {0, 0, 6});

    RaycastHit hit;
    Destroy(&doomed.GetSceneObject());
    // Until the end of the frame a destroyed object is still there.
    EXPECT_EQ(Names(Physics::RaycastAll(alongZ)), (std::vector<std::string>{"Doomed", "Live"}));
    // Ends the frame and carries out the destruction, so the reference to Doomed must not be used
    // from here on.
    Step();
    ASSERT_TRUE(Physics::Raycast(alongZ, hit));
    EXPECT_EQ(hit.collider->GetName(), "Live");

    // Both were nearer than Live and return in distance order once switched back on.
    holder.SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(Names(Physics::RaycastAll(alongZ)), (std::vector<std::string>{"Disabled", "InInactive", "Live"}));

    // A new scene starts without them.
    LoadScene([](Scene&) {});
    EXPECT_FALSE(Physics::Raycast(alongZ, hit));
}

TEST_F(PhysicsRaycastTest, EqualDistancesGoToTheEarlierCreatedColliderWhateverTheHierarchyOrder) {
    SceneObject& parent = SceneObject::Create("Parent");
    auto& first = Box("First", {0, 0, 2}, &parent);
    auto& second = Box("Second", {0, 0, 2});
    second.GetSceneObject().GetTransform().SetParent(&parent.GetTransform(), ParentPose::KeepWorld);
    second.GetSceneObject().SetSiblingIndex(0);  // now first in the hierarchy
    // Created last, so it comes third in the tie. Its default radius of 0.5 puts its near surface
    // at z = 1.5, level with the boxes.
    auto& sphere = SceneObject::Create("Sphere").AddComponent<SphereCollider>();
    sphere.GetTransform().SetPosition({0, 0, 2});  // also met at 2.5

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(alongZ, hit));
    EXPECT_EQ(hit.collider.Get(), &first);
    EXPECT_EQ(Names(Physics::RaycastAll(alongZ)), (std::vector<std::string>{"First", "Second", "Sphere"}));
}

TEST_F(PhysicsRaycastTest, BadRaysAndBrokenTransformsHitNothingAndSpoilNothing) {
    Box("Good", {0, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each broken box stands at z = 2, in front of Good, so a false hit would show up as the
    // nearest. A scale of zero on one axis is enough to make a box unhittable.
    for (Vector3 scale : {Vector3(nan, 1, 1), Vector3(1, inf, 1), Vector3(0, 1, 1), Vector3(0, 0, 0)}) {
        auto& broken = Box("Broken", {0, 0, 2});
        broken.GetTransform().SetLocalScale(scale);
        (void)broken.GetBounds();
    }
    SceneObject& far = SceneObject::Create("Far");
    far.GetTransform().SetPosition({0, 0, inf});
    far.AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(alongZ, hit));
    EXPECT_EQ(hit.collider->GetName(), "Good");
    EXPECT_EQ(Names(Physics::RaycastAll(alongZ)), (std::vector<std::string>{"Good"}));

    // The NaN and infinite values are written into copies of a good ray, so they reach the query
    // without passing through the constructor. The first ray has no direction at all.
    Ray bad[] = {Ray({0, 0, -1}, Vector3::Zero), alongZ, alongZ, alongZ};
    bad[1].direction = {0, 0, nan};
    bad[2].direction = {0, 0, inf};
    bad[3].origin = {nan, 0, -1};
    for (const Ray& ray : bad) {
        EXPECT_FALSE(Physics::Raycast(ray, hit)) << ray.origin << " " << ray.direction;
        EXPECT_TRUE(Physics::RaycastAll(ray).empty());
    }
    // A negative or NaN limit finds nothing, even with Good straight ahead.
    for (float maxDistance : {-1.0f, nan}) {
        EXPECT_FALSE(Physics::Raycast(alongZ, hit, maxDistance));
        EXPECT_TRUE(Physics::RaycastAll(alongZ, maxDistance).empty());
    }
    // A direction that is not unit length is normalised: the distance stays the world distance.
    Ray longer = alongZ;
    // Good's near face is at z = 4.5, so the distance is 5.5; measured in lengths of this
    // direction it would be about 1.83.
    longer.direction = {0, 0, 3};
    ASSERT_TRUE(Physics::Raycast(longer, hit));
    EXPECT_FLOAT_EQ(hit.distance, 5.5f);
}
