#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Playground/Player/HandednessObjectSwitch.h"
#include "DataViz/Playground/Player/PlayerHandedness.h"
#include "DataViz/Playground/Player/PlayerHandednessController.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/Teleporter.h"
#include "Engine/XR/TeleporterLink.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/DataViz/Playground/Player/TestPreferences.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using DataViz::Playground::HandednessObjectSwitch;
using DataViz::Playground::PlayerHandedness;
using DataViz::Playground::PlayerHandednessController;
using Engine::InputActionReference;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

constexpr const char* RightPrimary = "<XRController>{RightHand}/primaryButton";
constexpr const char* LeftPrimary = "<XRController>{LeftHand}/primaryButton";

// A rig as a scene authors it: a wrist menu per hand, a teleport parent under each hand, and a
// teleport pointer (teleporter and link) under the rig's pointers group, its start and finish
// actions bound to the right trigger.
class HandednessTest : public TestSupport::RuntimeFixture {
protected:
    enum class Authored { Parts, Nothing };
    struct Rig {
        Authored authored = Authored::Parts;
        // Another link, first below the rig.
        bool decoy = false;
        // The pointer stands beside the right-hand teleport parent, not in the pointers group.
        bool besideRightParent = false;
        bool rightParentSet = true;
    };

    PlayerTesting::TestPreferences preferences;
    InputActionReference& start = Engine::AssetRegistry::Create<InputActionReference>(
        "Teleport Start", std::vector<std::string>{"<XRController>{RightHand}/triggerPressed", "<Keyboard>/t"});
    InputActionReference& finish = Engine::AssetRegistry::Create<InputActionReference>(
        "Teleport Finish", std::vector<std::string>{"<XRController>{RightHand}/triggerPressed"});

    PlayerHandednessController& LoadRig() { return LoadRig(Rig()); }
    PlayerHandednessController& LoadRig(Rig rig) {
        LoadScene([this, rig](Engine::Scene& scene) {
            SceneObject& root = scene.CreateObject("XR Rig");
            root.AddComponent<Engine::PlayerRig>();
            if (rig.decoy) root.CreateChild("Decoy Pointer").AddComponent<Engine::TeleporterLink>();
            SceneObject& right = root.CreateChild("RightHand");
            SceneObject& left = root.CreateChild("LeftHand");
            SceneObject& rightParent = right.CreateChild("Teleport Parent");
            SceneObject& leftParent = left.CreateChild("Teleport Parent");
            SceneObject& pointer = (rig.besideRightParent ? right : root.CreateChild("Pointers")).CreateChild("Teleport Pointer");
            pointer.GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
            pointer.AddComponent<Engine::Teleporter>();
            auto& link = pointer.AddComponent<Engine::TeleporterLink>();
            link.startTeleportAction = start;
            link.finishTeleportAction = finish;
            auto& controller = root.AddComponent<PlayerHandednessController>();
            controller.rightHandedObjects = {&right.CreateChild("Right Wrist Menu"), nullptr};
            controller.leftHandedObjects = {&left.CreateChild("Left Wrist Menu")};
            if (rig.rightParentSet) controller.teleporterParentRight = &rightParent.GetTransform();
            controller.teleporterParentLeft = &leftParent.GetTransform();
            if (rig.authored == Authored::Parts) {
                controller.teleportPointer = &pointer.GetTransform();
                controller.teleporterLink = link;
            }
        });
        return *PlayerHandednessController::Instance();
    }
    static SceneObject& Find(const std::string& path) {
        return *Engine::SceneManager::GetActiveScene().FindObject("XR Rig")->FindChild(path);
    }
    static Transform& Pointer() { return PlayerHandednessController::Instance()->teleportPointer->GetTransform(); }
    void ExpectHand(bool left) const {
        const Transform& parent = Find(left ? "LeftHand/Teleport Parent" : "RightHand/Teleport Parent").GetTransform();
        const Transform* pointerParent = Pointer().GetParent();
        EXPECT_EQ(pointerParent, &parent);
        EXPECT_TRUE(TestSupport::Near(Pointer().GetLocalPosition(), Vector3::Zero));
        EXPECT_EQ(Pointer().GetLocalRotation(), Engine::Quaternion::Identity);
        EXPECT_EQ(Find("RightHand/Right Wrist Menu").IsActiveSelf(), !left);
        EXPECT_EQ(Find("LeftHand/Left Wrist Menu").IsActiveSelf(), left);
        const char* path = left ? LeftPrimary : RightPrimary;
        EXPECT_EQ(start.Action().EffectivePath(0), path);
        EXPECT_EQ(finish.Action().EffectivePath(0), path);
        EXPECT_EQ(start.Action().EffectivePath(1), "<Keyboard>/t") << "other bindings stay";
    }
};

}  // namespace

TEST_F(HandednessTest, AFirstStartIsRightHandedAndChoosingLeftMovesEverythingToTheLeftHand) {
    LoadRig();
    EXPECT_FALSE(PlayerHandedness::IsLeftHanded());
    ExpectHand(false);

    PlayerHandedness::SetLeftHanded(true);
    EXPECT_TRUE(PlayerHandedness::IsLeftHanded());
    EXPECT_NE(preferences.FileText().find("DataViz.LeftHanded=1"), std::string::npos) << "saved at once";
    ExpectHand(true);

    PlayerHandedness::SetLeftHanded(false);
    ExpectHand(false);
    EXPECT_NE(preferences.FileText().find("DataViz.LeftHanded=0"), std::string::npos);
}

TEST_F(HandednessTest, TheStoredChoiceIsAppliedWhenTheRigIsCreated) {
    preferences.Write("DataViz.LeftHanded=1\n");
    LoadRig();
    ExpectHand(true);
}

TEST_F(HandednessTest, SettingTheSameHandAgainWritesNothingButEveryListenerReapplies) {
    LoadRig();
    int raised = 0;
    const auto counted = PlayerHandedness::Changed().Subscribe([&](bool left) { raised += left ? 1 : 0; });
    PlayerHandedness::SetLeftHanded(true);
    // Unsaved in memory: a second save would write it.
    Engine::Preferences::SetInt("Unsaved", 7);
    Find("LeftHand/Left Wrist Menu").SetActive(false);
    PlayerHandedness::SetLeftHanded(true);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(preferences.FileText().find("Unsaved"), std::string::npos) << "nothing written the second time";
    EXPECT_TRUE(Find("LeftHand/Left Wrist Menu").IsActiveSelf()) << "re-applied";
}

TEST_F(HandednessTest, TheLeftPrimaryButtonAimsOnThePressAndATeleportUnderWayIsCancelledByASwitch) {
    LoadRig();
    Step();
    auto& teleporter = *Pointer().GetSceneObject().GetComponent<Engine::Teleporter>();
    PlayerHandedness::SetLeftHanded(true);
    Engine::XRDriver::SetButton(Engine::Handedness::Right, Engine::XRButton::Primary, true);
    Step();
    EXPECT_FALSE(teleporter.IsTeleporting()) << "the right hand no longer aims";
    Engine::XRDriver::SetButton(Engine::Handedness::Right, Engine::XRButton::Primary, false);
    Engine::XRDriver::SetButton(Engine::Handedness::Left, Engine::XRButton::Primary, true);
    Step();
    EXPECT_TRUE(teleporter.IsTeleporting()) << "the press starts the aim";

    PlayerHandedness::SetLeftHanded(false);
    EXPECT_FALSE(teleporter.IsTeleporting()) << "cancelled before the pointer moved";
    ExpectHand(false);
}

TEST_F(HandednessTest, AnActionWithoutBindingsIsLeftAlone) {
    auto& bare = Engine::AssetRegistry::Create<InputActionReference>("Bare");
    PlayerHandednessController& controller = LoadRig();
    controller.teleporterLink->finishTeleportAction = bare;
    PlayerHandedness::SetLeftHanded(true);
    EXPECT_TRUE(bare.Action().Bindings().empty());
    EXPECT_EQ(start.Action().EffectivePath(0), LeftPrimary);
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(HandednessTest, AnUnauthoredLinkIsTheOneBesideTheRightHandParentElseTheFirst) {
    struct Case {
        const char* name;
        Rig rig;
        const char* chosen;
    };
    const Case cases[] = {
        {"beside the right-hand parent, though not the first", {Authored::Nothing, true, true, true}, "Teleport Pointer"},
        {"none beside it: the first", {Authored::Nothing, true, false, true}, "Decoy Pointer"},
        {"no right-hand parent: the first, and no fault", {Authored::Nothing, true, true, false}, "Decoy Pointer"},
        {"one link, nothing authored", {Authored::Nothing, false, false, true}, "Teleport Pointer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerHandednessController& controller = LoadRig(c.rig);
        ASSERT_TRUE(controller.teleporterLink);
        EXPECT_EQ(controller.teleporterLink->GetName(), c.chosen);
        EXPECT_EQ(controller.teleportPointer.Get(), &controller.teleporterLink->GetTransform());
        EXPECT_TRUE(log.Exceptions().empty());
    }
}

TEST_F(HandednessTest, AnObjectSwitchFollowsTheChoiceWhileEnabled) {
    auto& handed = SceneObject::Create("Menu").AddComponent<HandednessObjectSwitch>();
    SceneObject& rightOnly = SceneObject::Create("Right Only");
    SceneObject& leftOnly = SceneObject::Create("Left Only");
    handed.SetEnabled(false);
    handed.rightHandedObjects = {&rightOnly, nullptr};
    handed.leftHandedObjects = {&leftOnly};

    preferences.Write("DataViz.LeftHanded=1\n");
    handed.SetEnabled(true);
    EXPECT_FALSE(rightOnly.IsActiveSelf()) << "the stored choice at once";
    EXPECT_TRUE(leftOnly.IsActiveSelf());
    PlayerHandedness::SetLeftHanded(false);
    EXPECT_TRUE(rightOnly.IsActiveSelf());
    EXPECT_FALSE(leftOnly.IsActiveSelf());

    handed.SetEnabled(false);
    PlayerHandedness::SetLeftHanded(true);
    EXPECT_TRUE(rightOnly.IsActiveSelf()) << "disabled, it no longer follows";
}
