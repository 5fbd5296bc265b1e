#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/EventProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Handedness;
using Engine::HandPointer;
using Engine::HandPointerInteractable;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::XRDriver;
using TestSupport::EventProbe;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

// A right hand at the origin and, 3 m ahead, two pointable boxes A and B (A's collider on a child),
// a box without the marker, and a far box beyond the pointer's reach.
class HandPointerTest : public TestSupport::RuntimeFixture {
protected:
    HandPointer& pointer = SceneObject::Create("RightHand").AddComponent<HandPointer>();
    SceneObject& a = Pointable("A", {-1, 0, 3}, true);
    SceneObject& b = Pointable("B", {1, 0, 3}, false);
    SceneObject& plain = Box("Plain", {0, 1, 3});
    SceneObject& far = Pointable("Far", {0, -1, 30}, false);

    static SceneObject& Box(const std::string& name, Vector3 position) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>();
        return object;
    }
    // The marker and the probe sit on the named object even if the collider is on its child, so a
    // hit on the child has to be traced up to the object that carries the marker.
    static SceneObject& Pointable(const std::string& name, Vector3 position, bool colliderOnChild) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        SceneObject& shape = colliderOnChild ? object.CreateChild(name + " Shape") : object;
        shape.AddComponent<Engine::BoxCollider>();
        object.AddComponent<HandPointerInteractable>();
        object.AddComponent<EventProbe>();
        return object;
    }

    // Points the hand at an object and runs a frame; press and release the select button in it.
    Strings PointAt(const SceneObject& target, bool press = false, bool release = false) {
        // The hand is at the origin, so the target's position is also the direction to it.
        const Vector3 direction = target.GetTransform().GetPosition();
        XRDriver::SetHandPose(Handedness::Right, Vector3::Zero, Quaternion::LookRotation(direction));
        // Both changes are made before the step, so press and release can fall within one frame.
        if (press) XRDriver::SetSelectPressed(Handedness::Right, true);
        if (release) XRDriver::SetSelectPressed(Handedness::Right, false);
        Step();
        return TakeProbeJournal();
    }
};

}  // namespace

TEST_F(HandPointerTest, EnterExitAndClickFollowThePoseAcrossObjects) {
    EXPECT_EQ(PointAt(a), Strings{"A.Enter"});
    EXPECT_EQ(pointer.Target(), &a) << "the collider's object is below the one that carries the marker";
    EXPECT_EQ(PointAt(a), Strings{}) << "still the same";
    EXPECT_EQ(PointAt(b), (Strings{"A.Exit", "B.Enter"}));
    EXPECT_EQ(PointAt(b, true, true), Strings{"B.Click"});
    // A press alone gives no event; the click comes with the release, and only if the pointer is
    // still on the pressed object.
    EXPECT_EQ(PointAt(b, true), Strings{});
    EXPECT_EQ(PointAt(a, false, true), (Strings{"B.Exit", "A.Enter"})) << "released away from the pressed object";
    EXPECT_EQ(PointAt(plain), Strings{"A.Exit"}) << "an object without the marker is no target";
    EXPECT_EQ(PointAt(plain, true, true), Strings{});
    // At z = 3 this ray is at x = 0 and y = -0.1, passing between the near boxes, so only the
    // distance of about 30 keeps the far one from being hit until maxDistance is 40.
    EXPECT_EQ(PointAt(far), Strings{}) << "beyond the pointer's reach";
    pointer.maxDistance = 40;
    EXPECT_EQ(PointAt(far), Strings{"Far.Enter"});
}

TEST_F(HandPointerTest, ATargetThatStopsTakingThePointerGetsItsExit) {
    PointAt(a);
    // The collider is still hit; only the marker's enabled state decides whether the object counts
    // as a target.
    a.GetComponent<HandPointerInteractable>()->SetEnabled(false);
    EXPECT_EQ(PointAt(a), Strings{"A.Exit"});
    a.GetComponent<HandPointerInteractable>()->SetEnabled(true);
    EXPECT_EQ(PointAt(a), Strings{"A.Enter"});
    pointer.SetEnabled(false);
    // Read without stepping a frame: the exit comes from the disabling itself.
    EXPECT_EQ(TakeProbeJournal(), Strings{"A.Exit"}) << "a disabled pointer ends its hover";
    EXPECT_EQ(PointAt(a, true, true), Strings{});
    pointer.SetEnabled(true);

    // The left hand's button does not click for the right hand.
    EXPECT_EQ(PointAt(b), Strings{"B.Enter"});
    XRDriver::SetSelectPressed(Handedness::Left, true);
    XRDriver::SetSelectPressed(Handedness::Left, false);
    EXPECT_EQ(PointAt(b), Strings{});
}

TEST_F(HandPointerTest, AHandlerThatDestroysItsTargetDoesNotBreakThePointer) {
    // Destroys the object while its own click is being delivered, so the pointer may not touch its
    // target after the handler returns.
    a.GetComponent<EventProbe>()->react = [this](EventProbe&, const std::string& event) {
        if (event == "Click") Engine::DestroyImmediate(&a);
    };
    PointAt(a);
    // PointAt reads the position of a before the frame destroys it; afterwards the reference must
    // not be used.
    EXPECT_EQ(PointAt(a, true, true), Strings{"A.Click"});
    EXPECT_EQ(PointAt(b), Strings{"B.Enter"}) << "no exit to the destroyed object";
    EXPECT_EQ(pointer.Target(), &b);
}

TEST_F(HandPointerTest, WhilePointingIsSuspendedNoHandPointsAtAnything) {
    EXPECT_EQ(PointAt(a), Strings{"A.Enter"});
    EXPECT_EQ(PointAt(a, true), Strings{});
    HandPointer::SetPointingSuspended(true);
    EXPECT_TRUE(HandPointer::IsPointingSuspended());
    EXPECT_EQ(PointAt(a), Strings{"A.Exit"}) << "the hover ends at once";
    EXPECT_EQ(pointer.Target(), nullptr);
    EXPECT_EQ(PointAt(b, true, true), Strings{}) << "nothing entered or clicked meanwhile";

    HandPointer::SetPointingSuspended(false);
    EXPECT_EQ(PointAt(a, false, true), Strings{"A.Enter"}) << "the press from before the suspension was forgotten";
    EXPECT_EQ(PointAt(a, true, true), Strings{"A.Click"});
}
