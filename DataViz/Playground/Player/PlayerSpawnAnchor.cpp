#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"

#include <algorithm>

#include "Engine/Events/Event.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/XR/PlayerRig.h"

namespace DataViz::Playground {

namespace {

struct SpawnRecord {
    bool hasCapture = false;
    Engine::Vector3 position;
    Engine::Quaternion headRotation = Engine::Quaternion::Identity;
    float heightOffset = 0;
    bool hasHeightBaseline = false;
    Engine::Subscription sceneLoaded;
};

SpawnRecord& Record() {
    static Engine::ProcessStatic<SpawnRecord> record;
    return *record;
}

}  // namespace

bool PlayerSpawnAnchor::HasCapture() { return Record().hasCapture; }
Engine::Vector3 PlayerSpawnAnchor::Position() { return Record().position; }
Engine::Quaternion PlayerSpawnAnchor::HeadRotation() { return Record().headRotation; }
float PlayerSpawnAnchor::HeightOffset() { return Record().heightOffset; }
bool PlayerSpawnAnchor::HasHeightBaseline() { return Record().hasHeightBaseline; }

void PlayerSpawnAnchor::InstallStartupHook() { Engine::SceneManager::AddBeforeFirstSceneHook(&ResetStatics); }

void PlayerSpawnAnchor::ResetStatics() {
    SpawnRecord& record = Record();
    record.hasCapture = false;
    record.hasHeightBaseline = false;
    record.heightOffset = 0;
    record.sceneLoaded.Unsubscribe();
    record.sceneLoaded = Engine::SceneManager::SceneLoaded().Subscribe(&OnSceneLoaded);
}

void PlayerSpawnAnchor::OnSceneLoaded(Engine::Scene&) { Recapture(); }

void PlayerSpawnAnchor::TryCapture() {
    SpawnRecord& record = Record();
    Engine::PlayerRig* rig = Engine::PlayerRig::Instance();
    if (record.hasCapture || rig == nullptr) return;
    record.position = rig->GetPosition();
    record.headRotation = Engine::Quaternion::Euler(0, rig->GetYaw(), 0);
    CaptureHeightBaselineIfNeeded(rig);
    record.hasCapture = true;
}

void PlayerSpawnAnchor::Recapture() {
    Record().hasCapture = false;
    TryCapture();
    ApplyPersistedHeight();
}

void PlayerSpawnAnchor::CaptureHeightBaselineIfNeeded(Engine::PlayerRig* rig) {
    SpawnRecord& record = Record();
    if (record.hasHeightBaseline || !Engine::IsAlive(rig)) return;
    record.heightOffset = rig->GetHeightOffset();
    record.hasHeightBaseline = true;
}

void PlayerSpawnAnchor::ApplyPersistedHeight() {
    Engine::PlayerRig* rig = Engine::PlayerRig::Instance();
    if (rig == nullptr) return;
    CaptureHeightBaselineIfNeeded(rig);
    const int steps = GetSavedHeightSteps(MaxHeightSteps);
    rig->SetHeightOffset(static_cast<float>(steps) * HeightStepMeters + Record().heightOffset);
}

int PlayerSpawnAnchor::GetSavedHeightSteps(int maxSteps) {
    const int stored = Engine::Preferences::GetInt(HeightStepsPrefsKey, 0);
    return std::clamp(stored, 0, std::max(maxSteps, 0));
}

}  // namespace DataViz::Playground
