#include <gtest/gtest.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

class TransformTest : public TestSupport::RuntimeFixture {
protected:
    // parent at (1, 0, 0), turned 90° about +y (so its +z points along world +x), scaled 2.
    void SetUp() override {
        parent = &SceneObject::Create("Parent").GetTransform();
        parent->SetLocalPosition({1, 0, 0});
        parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        child = &parent->GetSceneObject().CreateChild("Child").GetTransform();
        child->SetLocalPosition({0, 0, 1});
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_TRUE(Vector3::Approximately(actual, expected, 1e-4f)) << actual << " vs " << expected;
    }

    Transform* parent = nullptr;
    Transform* child = nullptr;
};

}  // namespace

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    ExpectNear(child->GetPosition(), {3, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->Right(), {0, 0, -1});
    ExpectNear(child->Up(), {0, 1, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    ExpectNear(child->GetLocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {3, 0, 0});

    child->SetPosition({1, 4, 0});
    ExpectNear(child->GetLocalPosition(), {0, 2, 0});
    child->SetRotation(Quaternion::Identity);
    EXPECT_LT(Quaternion::Angle(child->GetLocalRotation(), Quaternion::Euler(0, -90, 0)), 0.01f);
}

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTrip) {
    child->SetLocalScale({1, 3, 0.5f});
    child->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    const Vector3 p{0.3f, -1.2f, 2.0f};
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);
    ExpectNear(child->InverseTransformDirection(child->TransformDirection(p)), p);
    ExpectNear(child->InverseTransformVector(child->TransformVector(p)), p);
    ExpectNear(child->GetWorldToLocalMatrix().MultiplyPoint3x4(child->TransformPoint(p)), p);
    EXPECT_NEAR(child->TransformDirection(p).Magnitude(), p.Magnitude(), 1e-4f);
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent->TransformPoint({0, 0, 1}), {3, 0, 0});

    // A zero scale axis maps back to 0 rather than to infinity.
    parent->SetLocalScale({2, 0, 2});
    EXPECT_EQ(parent->InverseTransformPoint({1, 5, 0}).y, 0.0f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    Transform& other = SceneObject::Create("Other").GetTransform();
    other.SetLocalPosition({0, 10, 0});

    child->SetParent(&other, Engine::ParentPose::KeepWorld);
    EXPECT_EQ(child->GetParent(), &other);
    ExpectNear(child->GetPosition(), {3, 0, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    ExpectNear(child->Forward(), {1, 0, 0});

    child->SetParent(parent, Engine::ParentPose::KeepLocal);
    ExpectNear(child->GetLocalPosition(), {3, -10, 0});

    child->SetParent(nullptr, Engine::ParentPose::KeepWorld);  // detach to the root
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(&child->GetRoot(), child);
    EXPECT_EQ(parent->GetChildCount(), 0u);
}
