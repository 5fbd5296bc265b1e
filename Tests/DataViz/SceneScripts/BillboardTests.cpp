#include <gtest/gtest.h>

#include "DataViz/SceneScripts/billboard.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Camera.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

class BillboardTest : public TestSupport::RuntimeFixture {
protected:
    SceneObject& eye = MainCamera();
    SceneObject& sign = SceneObject::Create("Sign");
    billboard& turner = sign.AddComponent<billboard>();

    static SceneObject& MainCamera() {
        SceneObject& object = SceneObject::Create("Main Camera");
        object.SetTag("MainCamera");
        object.AddComponent<Engine::Camera>();
        return object;
    }
    // The angle from the rotation that looks along the direction.
    float OffBy(Vector3 direction) const {
        return Quaternion::Angle(sign.GetTransform().GetRotation(), Quaternion::LookRotation(direction));
    }
};

}  // namespace

TEST_F(BillboardTest, ItTurnsAboutTheVerticalTowardsTheCameraAShareOfTheWayPerFrame) {
    struct Case {
        const char* name;
        Vector3 camera;
        Vector3 sign;
        float speed;
        double dt;
        // The turn left, in degrees, after one frame from 90° off.
        float left;
    };
    const Case cases[] = {
        {"half the way in a quarter second at speed 2", {0, 0, 0}, {0, 0, 5}, 2, 0.25, 45},
        {"a camera above and behind: only the ground direction counts", {0, 4, -2}, {0, 0, 5}, 2, 0.25, 45},
        {"at most the whole way", {0, 0, 0}, {0, 0, 5}, 5, 0.25, 0},
        {"the default speed in a short frame", {0, 0, 0}, {0, 0, 5}, 1.5f, 0.1, 76.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eye.GetTransform().SetPosition(c.camera);
        sign.GetTransform().SetPositionAndRotation(c.sign, Quaternion::Euler(0, 90, 0));
        turner.Speed = c.speed;
        Step(1, c.dt);
        EXPECT_NEAR(OffBy(Vector3::Forward), c.left, 0.05f);
        EXPECT_NEAR(sign.GetTransform().Up().y, 1, 1e-5f) << "it stays upright";
    }
    // Given time, it faces the camera from wherever it stands: its forward points away from it.
    sign.GetTransform().SetPosition({3, 0, 0});
    Step(100, 0.25);
    EXPECT_LT(OffBy(Vector3::Right), 0.01f);
}

TEST_F(BillboardTest, ACameraStraightAboveOrNoCameraLeavesItAsItIs) {
    sign.GetTransform().SetPositionAndRotation({1, 0, 2}, Quaternion::Euler(0, 30, 0));
    eye.GetTransform().SetPosition({1, 5, 2});
    Step(10);
    EXPECT_LT(Quaternion::Angle(sign.GetTransform().GetRotation(), Quaternion::Euler(0, 30, 0)), 1e-3f)
        << "no snap to +z";

    eye.GetTransform().SetPosition({0, 0, 0});
    eye.SetTag("Untagged");
    Step(10);
    EXPECT_LT(Quaternion::Angle(sign.GetTransform().GetRotation(), Quaternion::Euler(0, 30, 0)), 1e-3f);
}
