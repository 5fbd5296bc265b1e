#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/XR/PlayerRig.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Playground::PlayerSpawnAnchor;
using Engine::Preferences;
using Engine::Vector3;
using TestSupport::Near;
namespace fs = std::filesystem;

struct RigPose {
    Vector3 position;
    float yaw = 0;
    float heightOffset = 0;
};

// Scenes with a player rig as a scene authors it, and the preferences file in a folder of the
// test's own that the test may edit by hand.
class PlayerSpawnAnchorTest : public TestSupport::RuntimeFixture {
protected:
    PlayerSpawnAnchorTest() {
        static int counter = 0;
        directory = fs::temp_directory_path() /
                    ("dataviz-spawn-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(directory);
        Preferences::UseDirectoryForTesting(directory);
        PlayerSpawnAnchor::InstallStartupHook();
    }
    ~PlayerSpawnAnchorTest() override {
        Preferences::ResetForTesting();
        fs::remove_all(directory);
    }

    Engine::PlayerRig& LoadRigScene(const RigPose& pose, const std::string& name) {
        LoadScene(
            [pose](Engine::Scene& scene) {
                Engine::SceneObject& root = scene.CreateObject("XR Rig");
                root.GetTransform().SetPosition(pose.position);
                root.GetTransform().SetEulerAngles({0, pose.yaw, 0});
                auto& rig = root.AddComponent<Engine::PlayerRig>();
                rig.CameraOffset().SetLocalPosition({0, pose.heightOffset, 0});
            },
            name);
        return *Engine::PlayerRig::Instance();
    }

    // The file as a user might leave it after editing.
    void StoreByHand(const std::string& line) {
        fs::create_directories(directory);
        std::ofstream(directory / "preferences.txt", std::ios::binary) << line << "\n";
        Preferences::UseDirectoryForTesting(directory);
    }

    fs::path directory;
};

TEST_F(PlayerSpawnAnchorTest, EverySceneLoadCapturesTheSpawnAndAddsTheStoredStepsToTheFirstBaseline) {
    Preferences::SetInt(PlayerSpawnAnchor::HeightStepsPrefsKey, 5);
    EXPECT_FALSE(PlayerSpawnAnchor::HasCapture());

    Engine::PlayerRig& first = LoadRigScene({{1, 0, 2}, 90, 0.1f}, "First");
    ASSERT_TRUE(PlayerSpawnAnchor::HasCapture());
    EXPECT_TRUE(Near(PlayerSpawnAnchor::Position(), {1, 0, 2}));
    EXPECT_TRUE(Near(PlayerSpawnAnchor::HeadRotation() * Vector3::Forward, Vector3::Right));
    EXPECT_TRUE(PlayerSpawnAnchor::HasHeightBaseline());
    EXPECT_NEAR(PlayerSpawnAnchor::HeightOffset(), 0.1f, 1e-6f);
    EXPECT_NEAR(first.GetHeightOffset(), 0.15f, 1e-6f);

    // A second scene whose rig was authored higher still stands on the first scene's baseline.
    Engine::PlayerRig& second = LoadRigScene({{-3, 0, 4}, 180, 0.3f}, "Second");
    EXPECT_TRUE(Near(PlayerSpawnAnchor::Position(), {-3, 0, 4}));
    EXPECT_TRUE(Near(PlayerSpawnAnchor::HeadRotation() * Vector3::Forward, Vector3::Back));
    EXPECT_NEAR(PlayerSpawnAnchor::HeightOffset(), 0.1f, 1e-6f);
    EXPECT_NEAR(second.GetHeightOffset(), 0.15f, 1e-6f);
}

TEST_F(PlayerSpawnAnchorTest, ACaptureIsKeptUntilTakenAgain) {
    Engine::PlayerRig& rig = LoadRigScene({{0, 0, 0}, 0, 0}, "Spawn");
    rig.MoveTo({2, 0, 5}, Engine::Quaternion::Euler(0, 45, 0));
    PlayerSpawnAnchor::TryCapture();
    EXPECT_TRUE(Near(PlayerSpawnAnchor::Position(), {0, 0, 0})) << "the spawn is held";
    PlayerSpawnAnchor::Recapture();
    EXPECT_TRUE(Near(PlayerSpawnAnchor::Position(), {2, 0, 5}));
    EXPECT_NEAR(Engine::Vector3::Yaw(PlayerSpawnAnchor::HeadRotation() * Vector3::Forward), 45, 1e-3f);

    // Without a rig nothing is captured and no height is applied.
    PlayerSpawnAnchor::ResetStatics();
    Engine::DestroyImmediate(&rig.GetSceneObject());
    PlayerSpawnAnchor::TryCapture();
    PlayerSpawnAnchor::ApplyPersistedHeight();
    EXPECT_FALSE(PlayerSpawnAnchor::HasCapture());
    EXPECT_FALSE(PlayerSpawnAnchor::HasHeightBaseline());
}

// The preferences file is the user's: whatever it holds, the rig rises at most 60 cm above its
// baseline and never sinks below it.
TEST_F(PlayerSpawnAnchorTest, AStoredHeightIsClampedToSixtySteps) {
    const struct {
        const char* stored;
        int steps;
    } cases[] = {
        {"DataViz.HeightSteps=10000", 60},
        {"DataViz.HeightSteps=2147483647", 60},
        {"DataViz.HeightSteps=60", 60},
        {"DataViz.HeightSteps=-7", 0},
        {"DataViz.HeightSteps=12", 12},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreByHand(c.stored);
        EXPECT_EQ(PlayerSpawnAnchor::GetSavedHeightSteps(PlayerSpawnAnchor::MaxHeightSteps), c.steps);
        Engine::PlayerRig& rig = LoadRigScene({{0, 0, 0}, 0, 0.2f}, "Edited");
        EXPECT_NEAR(rig.GetHeightOffset(), PlayerSpawnAnchor::HeightOffset() + 0.01f * c.steps, 1e-5f);
    }
    StoreByHand("DataViz.HeightSteps=40");
    EXPECT_EQ(PlayerSpawnAnchor::GetSavedHeightSteps(10), 10);
    EXPECT_EQ(PlayerSpawnAnchor::GetSavedHeightSteps(-3), 0);
}

}  // namespace
