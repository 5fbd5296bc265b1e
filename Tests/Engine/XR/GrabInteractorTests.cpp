#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/GrabInteractor.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Grabbable;
using Engine::GrabInteractor;
using Engine::Hand;
using Engine::Handedness;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Subscription;
using Engine::Vector3;
using Engine::XRButton;
using Engine::XRDriver;
using TestSupport::Near;
using Strings = std::vector<std::string>;

namespace {

// A right hand with a grab interactor (reach 0.1 m) at (0, 1, 0). Unit boxes scaled to 0.1 m: Near's
// surface 0.07 m from the grip point, Nearer's 0.02 m, Far's 0.3 m; all under a stage.
class GrabInteractorTest : public TestSupport::RuntimeFixture {
protected:
    GrabInteractorTest() {
        hand.handedness = Handedness::Right;
        Pose({0, 1, 0});
        Step();
    }

    Grabbable& Bar(const std::string& name, Vector3 position) {
        SceneObject& object = stage.CreateChild(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
        object.AddComponent<Engine::BoxCollider>();
        auto& grabbable = object.AddComponent<Grabbable>();
        for (auto* event : {&grabbable.BeforeGrab(), &grabbable.Grabbed(), &grabbable.Released()}) {
            const char* what = event == &grabbable.BeforeGrab() ? "BeforeGrab" : event == &grabbable.Grabbed() ? "Grabbed" : "Released";
            subscriptions.push_back(event->Subscribe([this, what](Hand&, Grabbable& g) {
                journal.push_back(g.GetName() + "." + what);
            }));
        }
        return grabbable;
    }

    void Pose(Vector3 position, Quaternion rotation = Quaternion::Identity) {
        XRDriver::SetHandPose(Handedness::Right, position, rotation);
    }
    Strings Grip(bool down, Handedness which = Handedness::Right) {
        XRDriver::SetButton(which, XRButton::Grip, down);
        Step();
        return std::exchange(journal, {});
    }

    SceneObject& stage = SceneObject::Create("Stage");
    Hand& hand = SceneObject::Create("RightHand").AddComponent<Hand>();
    GrabInteractor& interactor = hand.GetSceneObject().AddComponent<GrabInteractor>();
    std::vector<Subscription> subscriptions;
    Strings journal;
    Grabbable& near = Bar("Near", {0.12f, 1, 0});
    Grabbable& nearer = Bar("Nearer", {0, 1, -0.07f});
    Grabbable& far = Bar("Far", {0, 1.35f, 0});
};

}  // namespace

TEST_F(GrabInteractorTest, TheGripTakesTheNearestGrabbableInReachWhichFollowsTheHandUntilLetGo) {
    EXPECT_EQ(interactor.FindNearest(), &nearer);
    EXPECT_EQ(Grip(true), (Strings{"Nearer.BeforeGrab", "Nearer.Grabbed"}));
    EXPECT_EQ(hand.HeldGrabbable(), &nearer);
    EXPECT_EQ(interactor.Held(), &nearer);

    const Vector3 start = nearer.GetTransform().GetPosition();
    Pose({0.5f, 1.2f, 0.3f}, Quaternion::Euler(0, 90, 0));
    Step();
    // It hung 0.07 m behind the grip; turned a quarter about y, behind is now -x.
    EXPECT_TRUE(Near(nearer.GetTransform().GetPosition(), {0.5f - 0.07f, 1.2f, 0.3f}));
    EXPECT_FALSE(Near(nearer.GetTransform().GetPosition(), start));

    EXPECT_EQ(Grip(false), Strings{"Nearer.Released"});
    EXPECT_EQ(nearer.GetTransform().GetParent(), &stage.GetTransform()) << "back under the stage";
    Pose({0, 1, 0});
    Step();
    EXPECT_TRUE(Near(nearer.GetTransform().GetPosition(), {0.5f - 0.07f, 1.2f, 0.3f})) << "left where it was let go";
    EXPECT_EQ(interactor.Held(), nullptr);

    // Only Far is left near, out of reach; the left hand's grip is not this hand's.
    near.GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(Grip(true), Strings{}) << "nothing within 0.1 m";
    EXPECT_EQ(Grip(false), Strings{});
    interactor.radius = 0.35f;
    EXPECT_EQ(Grip(true, Handedness::Left), Strings{});
    EXPECT_EQ(Grip(true), (Strings{"Far.BeforeGrab", "Far.Grabbed"})) << "within a larger reach";
}

TEST_F(GrabInteractorTest, AForcedReleaseStaysReleasedUntilTheNextGrip) {
    Grip(true);
    nearer.ForceRelease();
    EXPECT_EQ(std::exchange(journal, {}), Strings{"Nearer.Released"});
    EXPECT_EQ(interactor.Held(), nullptr);
    Pose({0, 1.5f, 0});
    Step();
    EXPECT_EQ(nearer.GetTransform().GetParent(), &stage.GetTransform()) << "no longer carried";
    EXPECT_EQ(Grip(false), Strings{}) << "nothing to let go";
    Pose({0, 1, 0});
    EXPECT_EQ(Grip(true), (Strings{"Nearer.BeforeGrab", "Nearer.Grabbed"}));

    // A disabled interactor lets go of what it took; one grabbed by other code is not its own.
    interactor.SetEnabled(false);
    EXPECT_EQ(std::exchange(journal, {}), Strings{"Nearer.Released"});
    interactor.SetEnabled(true);
    hand.Grab(near);
    journal.clear();
    EXPECT_EQ(Grip(true), Strings{}) << "the hand holds something already";
    EXPECT_EQ(Grip(false), Strings{});
    EXPECT_EQ(hand.HeldGrabbable(), &near);
}

TEST_F(GrabInteractorTest, WhichCollidersReachAGrabbable) {
    // Nearer's collider off and a nested grabbable whose collider lies closest.
    nearer.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    SceneObject& knob = near.GetSceneObject().CreateChild("Knob");
    knob.GetTransform().SetPosition({0.04f, 1, 0});
    knob.AddComponent<Engine::SphereCollider>();
    EXPECT_EQ(interactor.FindNearest(), &near) << "a child's collider leads to its grabbable";
    near.allowChildGrab = false;
    EXPECT_EQ(interactor.FindNearest(), &near) << "its own collider is still in reach";
    near.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(interactor.FindNearest(), nullptr) << "children not grabbable";
    Grabbable& nested = knob.AddComponent<Grabbable>();
    EXPECT_EQ(interactor.FindNearest(), &nested) << "a nested grabbable owns its colliders";

    interactor.radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(interactor.FindNearest(), nullptr);
    interactor.radius = -1;
    EXPECT_EQ(interactor.FindNearest(), nullptr);
}

TEST_F(GrabInteractorTest, AGrabbableThatDoesNotParentToTheHandIsCarriedAtItsGrabOffset) {
    nearer.parentToHand = false;
    Grip(true);
    EXPECT_EQ(nearer.GetTransform().GetParent(), &stage.GetTransform());
    Pose({1, 1, 1}, Quaternion::Euler(0, 180, 0));
    Step();
    EXPECT_TRUE(Near(nearer.GetTransform().GetPosition(), {1, 1, 1.07f}));
    EXPECT_NEAR(Quaternion::Angle(nearer.GetTransform().GetRotation(), Quaternion::Euler(0, 180, 0)), 0, 1e-3);
    Grip(false);
    Pose({0, 1, 0});
    Step();
    EXPECT_TRUE(Near(nearer.GetTransform().GetPosition(), {1, 1, 1.07f})) << "let go, it stays";
}
