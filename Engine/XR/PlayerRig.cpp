/*
 * Finds or builds the rig's objects on demand and keeps the rig upright when it is moved. What the
 * accessors find is stored in the public references, so an authored reference wins over a search
 * by name. Awake adds the rig to the list in XRState and OnDestroy removes it; Instance reads that
 * list, so the next living rig takes over when the first is gone.
 */
#include "Engine/XR/PlayerRig.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/XRState.h"

namespace Engine {

namespace {

constexpr const char* CameraOffsetName = "CameraOffset";
constexpr const char* HeadName = "Head";

// A rotation with yaw 90 and pitch 20 comes out as yaw 90 alone.
Quaternion YawOnly(Quaternion rotation) { return Quaternion::Euler(0, rotation.EulerAngles().y, 0); }

SceneObject& MakeHead(SceneObject& cameraOffset) {
    SceneObject& head = cameraOffset.CreateChild(HeadName);
    head.SetTag("MainCamera");
    head.AddComponent<Camera>();
    return head;
}

}  // namespace

PlayerRig* PlayerRig::Instance() {
    for (const auto& rig : Detail::XRState::Get().rigs)
        if (rig) return rig.Get();
    return nullptr;
}

Transform& PlayerRig::CameraOffset() {
    if (!cameraOffset) {
        SceneObject* found = GetSceneObject().FindChild(CameraOffsetName);
        cameraOffset = (found != nullptr ? *found : GetSceneObject().CreateChild(CameraOffsetName)).GetTransform();
    }
    return *cameraOffset;
}

Transform& PlayerRig::Head() {
    if (!head) {
        // The offset is settled first, because the head is sought, and if need be made, beneath
        // it.
        SceneObject& offset = CameraOffset().GetSceneObject();
        SceneObject* found = offset.FindDescendant(HeadName);
        head = (found != nullptr ? *found : MakeHead(offset)).GetTransform();
    }
    return *head;
}

Camera* PlayerRig::HeadCamera() { return Head().GetSceneObject().GetComponent<Camera>(); }

float PlayerRig::GetHeightOffset() { return CameraOffset().GetLocalPosition().y; }

void PlayerRig::SetHeightOffset(float metres) {
    if (!std::isfinite(metres)) {
        Log::Warning("PlayerRig '" + GetName() + "': a height offset must be a finite number; it stays " +
                         std::to_string(GetHeightOffset()) + ".",
                     this);
        return;
    }
    Transform& offset = CameraOffset();
    // Starts from the present position, so the offset's x and z are kept.
    Vector3 position = offset.GetLocalPosition();
    position.y = metres;
    offset.SetLocalPosition(position);
}

Vector3 PlayerRig::GetPosition() const { return GetTransform().GetPosition(); }

float PlayerRig::GetYaw() const { return GetTransform().GetEulerAngles().y; }

void PlayerRig::SetRotation(Quaternion rotation) {
    if (!rotation.IsFinite()) {
        Log::Warning("PlayerRig '" + GetName() + "': a rotation must be finite; the rig was not turned.", this);
        return;
    }
    GetTransform().SetRotation(YawOnly(rotation));
}

void PlayerRig::MoveTo(Vector3 position, Quaternion rotation) {
    if (!position.IsFinite() || !rotation.IsFinite()) {
        Log::Warning("PlayerRig '" + GetName() + "': a pose must be finite; the rig was not moved.", this);
        return;
    }
    GetTransform().SetPositionAndRotation(position, YawOnly(rotation));
}

void PlayerRig::Awake() {
    // Resolves the camera offset as well, so both objects exist before the first head pose is
    // applied.
    Head();
    auto& rigs = Detail::XRState::Get().rigs;
    // Looked up before this rig is added, so the answer is an earlier one. The second rig is still
    // listed after the warning and can take over later.
    if (PlayerRig* first = Instance(); first != nullptr && first != this)
        Log::Warning(
            "PlayerRig '" + GetName() + "' is a second player rig; '" + first->GetName() + "' stays the player rig.",
            this);
    rigs.emplace_back(this);
}

void PlayerRig::OnDestroy() {
    auto& rigs = Detail::XRState::Get().rigs;
    // Also clears out references whose rig is gone. remove_if keeps the order of the rest, on
    // which Instance relies.
    rigs.erase(
        std::remove_if(rigs.begin(), rigs.end(), [this](const Ref<PlayerRig>& rig) { return !rig || rig == this; }),
        rigs.end());
}

}  // namespace Engine
