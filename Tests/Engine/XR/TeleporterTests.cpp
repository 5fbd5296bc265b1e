#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/Teleporter.h"
#include "Engine/XR/TeleporterLink.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::AssetRegistry;
using Engine::InputActionReference;
using Engine::InputDriver;
using Engine::PlayerRig;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Teleporter;
using Engine::TeleporterLink;
using Engine::Vector3;
using Engine::XRButton;
using Engine::XRDriver;
using Engine::Handedness;
using TestSupport::Near;

namespace {

constexpr const char* RightPrimary = "<XRController>{RightHand}/primaryButton";
constexpr const char* RightSecondary = "<XRController>{RightHand}/secondaryButton";
constexpr const char* LeftPrimary = "<XRController>{LeftHand}/primaryButton";

// A rig at (1, 0.5, 2) turned 90°, its head off the root; a pointer in the rig 1.2 m above the floor.
class TeleporterTest : public TestSupport::RuntimeFixture {
protected:
    // Runs after all member initialisers, so both actions exist by now. The link gets them while
    // it is disabled and is enabled last, because enabling is when it enables its actions.
    TeleporterTest() {
        rig.MoveTo({1, 0.5f, 2}, Quaternion::Euler(0, 90, 0));
        rig.Head().SetLocalPosition({0.2f, 1.6f, 0.1f});
        // Set in world space after the rig has moved; as a child of the rig, the pointer would
        // otherwise have been carried along. Its height above the floor is 1.7 - 0.5 = 1.2.
        pointer.GetTransform().SetPosition({1, 1.7f, 2});
        Aim(45);
        link.startTeleportAction = start;
        link.finishTeleportAction = finish;
        link.SetEnabled(true);
    }

    // Points the pointer along the world's +z, pitched down by degrees.
    void Aim(float pitchDown) { pointer.GetTransform().SetRotation(Quaternion::Euler(pitchDown, 0, 0)); }

    PlayerRig& rig = SceneObject::Create("Player").AddComponent<PlayerRig>();
    SceneObject& pointer = rig.CameraOffset().GetSceneObject().CreateChild("TeleportPointer");
    Teleporter& teleporter = pointer.AddComponent<Teleporter>();
    // Members are initialised in declaration order and the actions come after this one, so the
    // link is switched off until the constructor body can assign them.
    TeleporterLink& link = [this]() -> TeleporterLink& {
        auto& added = pointer.AddComponent<TeleporterLink>();
        added.SetEnabled(false);
        return added;
    }();
    InputActionReference& start =
        AssetRegistry::Create<InputActionReference>("Teleport Start", std::vector<std::string>{RightPrimary});
    InputActionReference& finish =
        AssetRegistry::Create<InputActionReference>("Teleport Finish", std::vector<std::string>{RightSecondary});
};

}  // namespace

TEST_F(TeleporterTest, TheStartAndFinishActionsTakeThePlayerToTheAim) {
    EXPECT_TRUE(start.Action().IsEnabled()) << "the link enables its actions";
    EXPECT_EQ(link.teleporter, &teleporter) << "the teleporter on its own object";
    ASSERT_TRUE(teleporter.Aim().has_value());
    // At 45 degrees the ray travels as far forward as it drops: 1.2 down to the floor at 0.5 means
    // 1.2 along z, from 2 to 3.2.
    EXPECT_TRUE(Near(*teleporter.Aim(), {1, 0.5f, 3.2f}));

    InputDriver::PerformControl(RightPrimary);
    Step();
    EXPECT_TRUE(teleporter.IsTeleporting());
    // The teleport in progress is runtime state, so it must not be copied along with the
    // component.
    EXPECT_FALSE(Engine::Instantiate(teleporter).IsTeleporting()) << "a clone is not teleporting";
    InputDriver::PerformControl(RightSecondary);
    Step();
    EXPECT_FALSE(teleporter.IsTeleporting());
    // The head stood 0.2 m right of and 0.1 m ahead of the root, turned 90°: at (1.1, y, 1.8).
    EXPECT_TRUE(Near(rig.GetPosition(), {1 - 0.1f, 0.5f, 2 + 1.2f + 0.2f}));
    EXPECT_NEAR(rig.GetYaw(), 90, 1e-3);
    const Vector3 head = rig.Head().GetPosition();
    EXPECT_TRUE(Near({head.x, 0.5f, head.z}, {1, 0.5f, 3.2f})) << "the floor under the head is the aim";

    // Rebinding the start action to the other hand's button.
    start.Action().ApplyBindingOverride(0, LeftPrimary);
    // The old button must now do nothing: an override replaces the binding instead of adding a
    // second one.
    InputDriver::PerformControl(RightPrimary);
    Step();
    EXPECT_FALSE(teleporter.IsTeleporting());
    InputDriver::PerformControl(LeftPrimary);
    Step();
    EXPECT_TRUE(teleporter.IsTeleporting());

    link.SetEnabled(false);
    InputDriver::PerformControl(RightSecondary);
    Step();
    // The teleport begun above stays open, because disabling the link neither finishes nor cancels
    // it.
    EXPECT_TRUE(teleporter.IsTeleporting()) << "a disabled link drives nothing";
}

TEST_F(TeleporterTest, ACancelledOrAimlessTeleportLeavesThePlayerWhereItIs) {
    const Vector3 home = rig.GetPosition();

    teleporter.BeginTeleport();
    teleporter.CancelTeleport();
    EXPECT_FALSE(teleporter.FinishTeleport());

    teleporter.BeginTeleport();
    teleporter.SetEnabled(false);
    EXPECT_FALSE(teleporter.IsTeleporting()) << "disabling cancels";
    teleporter.BeginTeleport();
    EXPECT_FALSE(teleporter.IsTeleporting()) << "a disabled teleporter does not begin";
    // Needed for the cases below, which would otherwise fail to begin for the wrong reason.
    teleporter.SetEnabled(true);

    struct Case {
        const char* what;
        float pitchDown;
        float height;
    };
    // With the floor at 0.5, the first two rays never come down to it. At 5 degrees the ray meets
    // it only after about 1.2 / sin 5° = 13.8 m. The last starts at 0.2, already under the floor,
    // and points further down.
    const std::vector<Case> aimless = {
        {"pointing up", -10, 1.7f},
        {"level", 0, 1.7f},
        {"meeting the floor beyond the maximum distance", 5, 1.7f},
        {"below the floor", 45, 0.2f},
    };
    for (const auto& c : aimless) {
        SCOPED_TRACE(c.what);
        Aim(c.pitchDown);
        pointer.GetTransform().SetPosition({1, c.height, 2});
        EXPECT_FALSE(teleporter.Aim().has_value());
        teleporter.BeginTeleport();
        // False means the player was not moved, but the attempt is still over, so the next case
        // starts fresh.
        EXPECT_FALSE(teleporter.FinishTeleport());
        EXPECT_FALSE(teleporter.IsTeleporting()) << "the teleport ends anyway";
    }
    // Compared exactly, without tolerance, since the position must never have been written.
    EXPECT_EQ(rig.GetPosition(), home);
}

TEST_F(TeleporterTest, OneControllerButtonAimsWhilePressedAndTeleportsOnRelease) {
    EXPECT_EQ(XRDriver::ControlPathOf(Handedness::Right, XRButton::Primary), RightPrimary);
    EXPECT_EQ(XRDriver::ControlPathOf(Handedness::Left, XRButton::Primary), LeftPrimary);
    finish.Action().ApplyBindingOverride(0, RightPrimary);
    const Vector3 home = rig.GetPosition();

    XRDriver::SetButton(Handedness::Right, XRButton::Primary, true);
    Step(3);
    EXPECT_TRUE(teleporter.IsTeleporting()) << "aiming while the button is down";
    EXPECT_EQ(rig.GetPosition(), home);
    XRDriver::SetButton(Handedness::Right, XRButton::Primary, false);
    Step();
    EXPECT_FALSE(teleporter.IsTeleporting());
    EXPECT_TRUE(Near(rig.GetPosition(), {1 - 0.1f, 0.5f, 2 + 1.2f + 0.2f})) << "moved on the release";

    // Both actions moved to the left hand's button, as a left-handed player has them.
    start.Action().ApplyBindingOverride(0, LeftPrimary);
    finish.Action().ApplyBindingOverride(0, LeftPrimary);
    XRDriver::SetButton(Handedness::Right, XRButton::Primary, true);
    Step();
    EXPECT_FALSE(teleporter.IsTeleporting()) << "the right hand's button no longer aims";
    XRDriver::SetButton(Handedness::Right, XRButton::Primary, false);
    XRDriver::SetButton(Handedness::Left, XRButton::Primary, true);
    Step();
    EXPECT_TRUE(teleporter.IsTeleporting());
    // A teleport cancelled while aiming is not finished by the release.
    teleporter.CancelTeleport();
    const Vector3 before = rig.GetPosition();
    XRDriver::SetButton(Handedness::Left, XRButton::Primary, false);
    Step();
    EXPECT_EQ(rig.GetPosition(), before);
}
