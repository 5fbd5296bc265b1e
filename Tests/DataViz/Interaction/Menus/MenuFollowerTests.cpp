#include <gtest/gtest.h>

#include <cmath>

#include "DataViz/Interaction/Menus/MenuFollower.h"
#include "DataViz/Interaction/Menus/UprightActivator.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using DataViz::Interaction::MenuFollower;
using DataViz::Interaction::UprightActivator;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::XRDriver;

namespace {

// A player rig whose tracked head carries the menu's anchor (1 m ahead of the eyes), and a menu
// that follows the anchor.
class MenuFollowerTest : public TestSupport::RuntimeFixture {
protected:
    MenuFollowerTest() {
        anchor.SetParent(&rig.Head(), Engine::ParentPose::KeepLocal);
        anchor.SetLocalPosition({0, 0, 1});
        follower.target = anchor;
        HeadAt({0, 1.6f, 0});
        menu.SetPosition(anchor.GetPosition());
    }
    void HeadAt(Vector3 position, Quaternion rotation = Quaternion::Identity) {
        XRDriver::SetHeadPose(position, rotation);
        Step(1, 0);
    }

    Engine::PlayerRig& rig = SceneObject::Create("XR Rig").AddComponent<Engine::PlayerRig>();
    Engine::Transform& anchor = SceneObject::Create("Menu Anchor").GetTransform();
    MenuFollower& follower = SceneObject::Create("Menu").AddComponent<MenuFollower>();
    Engine::Transform& menu = follower.GetTransform();
};

class UprightActivatorTest : public TestSupport::RuntimeFixture {
protected:
    UprightActivatorTest() { activator.target = menu; }

    // The left hand tracked at the tilt (degrees about its forward axis) from upright.
    void Tilt(float degrees) {
        XRDriver::SetHandPose(Engine::Handedness::Left, {-0.2f, 1.2f, 0.3f}, Quaternion::Euler(0, 30, degrees));
        Step();
    }

    Engine::Hand& hand = MakeHand();
    UprightActivator& activator = hand.GetSceneObject().CreateChild("Wrist").AddComponent<UprightActivator>();
    SceneObject& menu = SceneObject::Create("Wrist Menu");

    static Engine::Hand& MakeHand() {
        auto& made = SceneObject::Create("LeftHand").AddComponent<Engine::Hand>();
        made.handedness = Engine::Handedness::Left;
        return made;
    }
};

}  // namespace

TEST_F(MenuFollowerTest, AHeadThatJumpsIsFollowedNoFasterThanTheTopSpeedAndNeverOvershot) {
    HeadAt({0, 1.6f, 9});
    const float goal = anchor.GetPosition().z;
    ASSERT_NEAR(goal, 10, 1e-4f) << "the anchor rides on the tracked head";
    float before = menu.GetPosition().z;
    for (int frame = 0; frame < 300; ++frame) {
        Step(1, 0.1);
        const float now = menu.GetPosition().z;
        EXPECT_LE(now - before, 4 * 0.1f + 1e-4f) << "frame " << frame;
        EXPECT_LE(now, goal + 1e-4f) << "frame " << frame;
        before = now;
    }
    EXPECT_TRUE(TestSupport::Near(menu.GetPosition(), anchor.GetPosition(), 1e-3f));
}

TEST_F(MenuFollowerTest, TheTurnCoversTheSameShareOfTheRestInAFrameOfTheTimeConstant) {
    HeadAt({0, 1.6f, 0}, Quaternion::Euler(40, 90, 0));
    menu.SetPosition(anchor.GetPosition());
    Step(1, 0.25);
    // 1 - e^-1 of the way, about 63 %, to the head's yaw only.
    EXPECT_NEAR(Quaternion::Angle(menu.GetRotation(), Quaternion::Euler(0, 90, 0)), 90 * std::exp(-1.0f), 0.05f);
    EXPECT_NEAR(menu.Up().y, 1, 1e-5f);
    follower.keepUpright = false;
    Step(60, 0.25);
    EXPECT_LT(Quaternion::Angle(menu.GetRotation(), Quaternion::Euler(40, 90, 0)), 0.01f);
}

TEST_F(MenuFollowerTest, AFollowerEnabledAgainStartsFromRest) {
    HeadAt({0, 1.6f, 9});
    Step(5, 0.1);
    follower.SetEnabled(false);
    follower.SetEnabled(true);
    MenuFollower& fresh = SceneObject::Create("Fresh").AddComponent<MenuFollower>();
    fresh.target = anchor;
    fresh.GetTransform().SetPosition(menu.GetPosition());
    Step(1, 0.1);
    EXPECT_TRUE(TestSupport::Near(menu.GetPosition(), fresh.GetTransform().GetPosition()));

    follower.target = nullptr;
    const Vector3 at = menu.GetPosition();
    Step(3, 0.1);
    EXPECT_TRUE(TestSupport::Near(menu.GetPosition(), at)) << "nothing without a target";
}

TEST_F(UprightActivatorTest, TheTargetShowsWhileTheHandIsUprightAndOnlyChangesAreApplied) {
    struct Case {
        float tilt;
        bool shown;
    };
    for (const Case c : {Case{44, true}, Case{46, false}, Case{0, true}, Case{170, false}}) {
        SCOPED_TRACE(c.tilt);
        Tilt(c.tilt);
        EXPECT_EQ(menu.IsActiveSelf(), c.shown);
    }

    // Shown again, then hidden by other code: holding still does not show it again.
    Tilt(0);
    menu.SetActive(false);
    Tilt(0);
    Tilt(10);
    EXPECT_FALSE(menu.IsActiveSelf());

    // Enabled again, it applies the current state once more.
    activator.SetEnabled(false);
    activator.SetEnabled(true);
    Step();
    EXPECT_TRUE(menu.IsActiveSelf());
}
