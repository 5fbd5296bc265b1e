#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::AssetRegistry;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using TestSupport::Near;

namespace {

class AnimationClipTest : public TestSupport::RuntimeFixture {};

// Turned about y by degrees.
float YawOf(const Transform& transform) {
    return Quaternion::Angle(Quaternion::Identity, transform.GetLocalRotation());
}

// A door on a frame: its "Hinge" child turns 90° about y over the clip, from closed to open.
AnimationClip& Swing(const std::string& name, float from, float to, float seconds) {
    auto& clip = AssetRegistry::Create<AnimationClip>(name);
    clip.length = seconds;
    AnimationClip::TransformCurves hinge;
    hinge.path = "Hinge";
    hinge.localRotation = {{0, Quaternion::Euler(0, from, 0)}, {seconds, Quaternion::Euler(0, to, 0)}};
    clip.curves = {hinge};
    return clip;
}

}  // namespace

TEST_F(AnimationClipTest, AClipIsSampledAtTheNormalizedTimeClampedOrLooping) {
    // Two seconds: x rises in the first, y in the second; a quarter turn about y over both.
    auto& clip = AssetRegistry::Create<AnimationClip>("Lift");
    clip.length = 2;
    AnimationClip::TransformCurves own;
    own.localPosition = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 2, 0}}};
    own.localRotation = {{0, Quaternion::Identity}, {2, Quaternion::Euler(0, 90, 0)}};
    clip.curves = {own};
    Transform& lifted = SceneObject::Create("Lifted").GetTransform();

    struct Case {
        AnimationClip::WrapMode wrap;
        float normalizedTime;
        Vector3 position;
        float yaw;
    };
    using Wrap = AnimationClip::WrapMode;
    const std::vector<Case> cases = {
        {Wrap::Clamp, 0, {0, 0, 0}, 0},
        // A quarter of a quarter turn is 22.5° on the arc; a normalised straight blend gives about 20°.
        {Wrap::Clamp, 0.25f, {0.5f, 0, 0}, 22.5f},
        {Wrap::Clamp, 0.5f, {1, 0, 0}, 45},
        {Wrap::Clamp, 0.75f, {1, 1, 0}, 67.5f},
        {Wrap::Clamp, 1, {1, 2, 0}, 90},
        {Wrap::Clamp, 3.5f, {1, 2, 0}, 90},
        {Wrap::Clamp, -0.5f, {0, 0, 0}, 0},
        {Wrap::Loop, 0.5f, {1, 0, 0}, 45},
        {Wrap::Loop, 1, {0, 0, 0}, 0},
        {Wrap::Loop, 1.25f, {0.5f, 0, 0}, 22.5f},
        {Wrap::Loop, 7.75f, {1, 1, 0}, 67.5f},
        {Wrap::Loop, -0.25f, {1, 1, 0}, 67.5f},
        {Wrap::Loop, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wrap == Wrap::Loop ? "loop " : "clamp ") + std::to_string(c.normalizedTime));
        clip.wrapMode = c.wrap;
        clip.Apply(lifted, c.normalizedTime);
        EXPECT_TRUE(Near(lifted.GetLocalPosition(), c.position));
        EXPECT_NEAR(YawOf(lifted), c.yaw, 1e-3);
        EXPECT_TRUE(Near(lifted.GetLocalScale(), {1, 1, 1})) << "a property without a curve is left alone";
    }
}

TEST_F(AnimationClipTest, CurvesKeepTheirKeysInTimeOrderAndRefuseNonFiniteOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve<Vector3> curve{{2, {2, 0, 0}}, {0, {0, 0, 0}}, {nan, {9, 9, 9}}, {1, {nan, 0, 0}}};
    ASSERT_EQ(curve.Keys().size(), 2u) << "the NaN time and the NaN value are not added";
    EXPECT_EQ(curve.Keys().front().time, 0);
    EXPECT_TRUE(Near(curve.Evaluate(1.5f), {1.5f, 0, 0}));
    // A second key at one time makes a step: the later key from that time on.
    curve.AddKey(1, {5, 0, 0});
    curve.AddKey(1, {7, 0, 0});
    EXPECT_TRUE(Near(curve.Evaluate(0.5f), {2.5f, 0, 0})) << "up to the step, towards its first key";
    EXPECT_TRUE(Near(curve.Evaluate(1), {7, 0, 0}));
    EXPECT_TRUE(Near(curve.Evaluate(1.5f), {4.5f, 0, 0}));
    EXPECT_TRUE(Near(AnimationCurve<Vector3>().Evaluate(1), Vector3::Zero));

    // A path that names no object is skipped; the others still move.
    auto& clip = Swing("Open", 0, 90, 1);
    AnimationClip::TransformCurves lost;
    lost.path = "Hinge/Gone";
    lost.localScale = {{0, {3, 3, 3}}};
    clip.curves.insert(clip.curves.begin(), lost);
    SceneObject& door = SceneObject::Create("Door");
    Transform& hinge = door.CreateChild("Hinge").GetTransform();
    clip.Apply(door.GetTransform(), 1);
    EXPECT_NEAR(YawOf(hinge), 90, 1e-3);
    EXPECT_TRUE(Near(door.GetTransform().GetLocalScale(), {1, 1, 1}));
}

TEST_F(AnimationClipTest, PlayingOpenSwingsTheDoorFrameByFrameAndCloseSwingsItBack) {
    Engine::Time::SetMaximumDeltaTime(1.0f);
    auto& controller = AssetRegistry::Create<AnimatorController>("Door");
    controller.layers = {{"Base", {{"Close", Swing("Close", 90, 0, 1)}, {"Open", Swing("Open", 0, 90, 1)}}}};
    SceneObject& door = SceneObject::Create("Door");
    Transform& hinge = door.CreateChild("Hinge").GetTransform();
    Animator& animator = door.AddComponent<Animator>();
    animator.controller = controller;
    Step(1, 0.25);
    EXPECT_NEAR(YawOf(hinge), 67.5f, 1e-3) << "the first state plays from its start";
    Step(3, 0.25);
    EXPECT_NEAR(YawOf(hinge), 0, 1e-3) << "closed";

    animator.Play("Open");
    EXPECT_NEAR(YawOf(hinge), 0, 1e-3) << "shown from the next animation phase on";
    std::vector<float> yaws;
    for (int frame = 0; frame < 6; ++frame) {
        Step(1, 0.25);
        yaws.push_back(YawOf(hinge));
    }
    EXPECT_EQ(yaws.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(yaws[i], 22.5f * static_cast<float>(i + 1), 1e-3) << i;
    EXPECT_NEAR(yaws[5], 90, 1e-3) << "a finished clamped state stays open";
    EXPECT_EQ(animator.GetCurrentStateInfo().length, 1) << "the state's length is its clip's";
    EXPECT_GE(animator.GetCurrentStateInfo().normalizedTime, 1);

    animator.Play("Close");
    Step(1, 0.5);
    EXPECT_NEAR(YawOf(hinge), 45, 1e-3);
    Step(1, 0.5);
    EXPECT_NEAR(YawOf(hinge), 0, 1e-3);

    // Started at its end, as a door that begins open.
    animator.Play("Open", 0, 1);
    Step(1, 0.01);
    EXPECT_NEAR(YawOf(hinge), 90, 1e-3);

    // A later layer wins where two animate one property.
    controller.layers.push_back({"Stuck", {{"Ajar", Swing("Ajar", 30, 30, 1)}}});
    Step(1, 0.25);
    EXPECT_NEAR(YawOf(hinge), 30, 1e-3);
    controller.layers.pop_back();

    animator.Play("Close");
    animator.SetEnabled(false);
    Step(1, 0.5);
    EXPECT_NEAR(YawOf(hinge), 30, 1e-3) << "a disabled animator poses nothing";
}
