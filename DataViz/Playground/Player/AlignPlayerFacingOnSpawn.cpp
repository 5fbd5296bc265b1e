#include "DataViz/Playground/Player/AlignPlayerFacingOnSpawn.h"

#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Routines/Waits.h"

namespace DataViz::Playground {

namespace {
// Squared: a head this close to its sample has not moved.
constexpr float StillHead = 1e-5f * 1e-5f;
// Squared: a head this close to the tracking space's origin reports no pose yet.
constexpr float NoOffset = 0.01f * 0.01f;
}  // namespace

void AlignPlayerFacingOnSpawn::Awake() {
    if (!player) player = GetComponentInChildren<Engine::PlayerRig>(true);
    CaptureAuthoredYaw();
}

void AlignPlayerFacingOnSpawn::OnEnable() {
    sceneLoaded = Engine::SceneManager::SceneLoaded().Subscribe(*this, [this](Engine::Scene& scene) { OnSceneLoaded(scene); });
    RequestAlign();
}

void AlignPlayerFacingOnSpawn::OnDisable() {
    sceneLoaded.Unsubscribe();
    StopRoutine(pending);
    pending.Reset();
}

void AlignPlayerFacingOnSpawn::OnSceneLoaded(Engine::Scene&) {
    if (!alignOnSceneLoaded || !IsActiveAndEnabled()) return;
    CaptureAuthoredYaw();
    RequestAlign();
}

void AlignPlayerFacingOnSpawn::CaptureAuthoredYaw() {
    const Engine::Transform& reference = facingReference ? *facingReference : GetTransform();
    *authoredYaw = reference.GetEulerAngles().y;
}

void AlignPlayerFacingOnSpawn::RequestAlign() {
    if (!IsActiveAndEnabled()) return;
    StopRoutine(pending);
    pending = StartRoutine(AlignWhenReady());
}

Engine::PlayerRig* AlignPlayerFacingOnSpawn::Rig() const {
    if (Engine::PlayerRig* authored = player.Get()) return authored;
    return Engine::PlayerRig::Instance();
}

bool AlignPlayerFacingOnSpawn::TrackingNotStarted(Engine::PlayerRig& rig) const {
    const Engine::Transform& head = rig.Head();
    const bool still = (head.GetPosition() - *headSample).SqrMagnitude() < StillHead;
    // Under the camera offset: the rig's height offset is not a head pose.
    const Engine::Vector3 local = rig.CameraOffset().InverseTransformPoint(head.GetPosition());
    return still && local.SqrMagnitude() <= NoOffset;
}

Engine::Routine AlignPlayerFacingOnSpawn::AlignWhenReady() {
    co_await Engine::EndOfFrame();
    co_await Engine::FixedStep();
    for (int frame = 0; frame < settleFrames; ++frame) co_await Engine::NextFrame();
    Engine::PlayerRig* rig = Rig();
    if (rig == nullptr || rig->HeadCamera() == nullptr) co_return;
    *headSample = rig->Head().GetPosition();
    float timeout = trackingTimeoutSeconds;
    while (timeout > 0) {
        rig = Rig();
        if (rig == nullptr || !TrackingNotStarted(*rig)) break;
        timeout -= Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
    ApplyAlign();
}

void AlignPlayerFacingOnSpawn::ApplyAlign() {
    if (!player) player = Engine::PlayerRig::Instance();
    Engine::PlayerRig* rig = player.Get();
    if (rig == nullptr || rig->HeadCamera() == nullptr) return;
    // The tracked head turns with the rig: turn the rig so that the head ends on the authored yaw.
    const Engine::Quaternion headInSpace =
        Engine::Quaternion::Inverse(rig->CameraOffset().GetRotation()) * rig->Head().GetRotation();
    const float headYaw = Engine::Vector3::Yaw(headInSpace * Engine::Vector3::Forward);
    rig->SetRotation(Engine::Quaternion::Euler(0, *authoredYaw - headYaw, 0));
    PlayerSpawnAnchor::Recapture();
    Visualization::IVisualizationStage& stage = Visualization::IVisualizationStage::Resolve();
    if (!stage.SkipAutoResetOnPlayerSpawn()) stage.ResetInFrontOfPlayer();
}

}  // namespace DataViz::Playground
