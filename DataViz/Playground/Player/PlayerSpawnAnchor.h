#pragma once

#include <string_view>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class PlayerRig;
class Scene;
}  // namespace Engine

namespace DataViz::Playground {

// Where the player rig stood when the scene started (position and yaw), the rig's own height offset
// when first seen (the baseline), and the player's chosen extra height in 1 cm steps, kept across
// runs under "DataViz.HeightSteps". Re-captured on every scene load. A stored step count is always
// clamped to [0, MaxHeightSteps]: the preferences file is the user's to edit, and the rig is never
// lifted more than 60 cm above the baseline.
class PlayerSpawnAnchor {
public:
    static constexpr std::string_view HeightStepsPrefsKey = "DataViz.HeightSteps";
    static constexpr float HeightStepMeters = 0.01f;
    static constexpr int MaxHeightSteps = 60;

    static bool HasCapture();
    static Engine::Vector3 Position();
    // About the vertical axis only.
    static Engine::Quaternion HeadRotation();
    static float HeightOffset();
    static bool HasHeightBaseline();

    // For the application's start-up, before its first scene: ResetStatics runs before that scene
    // loads (at once when one has loaded already).
    static void InstallStartupHook();
    // Nothing held, and OnSceneLoaded registered once as a scene-loaded handler.
    static void ResetStatics();
    // After every scene load: captures afresh and applies the stored height.
    static void OnSceneLoaded(Engine::Scene& scene);
    // Nothing when a capture is held or there is no rig.
    static void TryCapture();
    // Captures afresh and applies the stored height (after the player was turned).
    static void Recapture();
    // Once per start-up: the rig's height offset as the baseline.
    static void CaptureHeightBaselineIfNeeded(Engine::PlayerRig* rig);
    // The rig's height offset becomes the baseline plus the stored steps; nothing without a rig.
    static void ApplyPersistedHeight();
    // The stored steps clamped to [0, max(maxSteps, 0)].
    static int GetSavedHeightSteps(int maxSteps);
};

}  // namespace DataViz::Playground
