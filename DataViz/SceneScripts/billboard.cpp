#include "DataViz/SceneScripts/billboard.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Camera.h"

using namespace Engine;

namespace {
// Closer than this on the ground plane, the camera stands over the sign and there is no way to face.
constexpr float NoDirection = 1e-8f;
constexpr float MinSpeed = 0.1f;
constexpr float MaxSpeed = 5;
}  // namespace

void billboard::Update() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    Transform& self = GetTransform();
    Vector3 away = self.GetPosition() - camera->GetTransform().GetPosition();
    away.y = 0;
    if (away.SqrMagnitude() < NoDirection) return;
    const Quaternion goal = Quaternion::LookRotation(away, Vector3::Up);
    const float share = Mathf::Clamp01(Time::DeltaTime() * Mathf::Clamp(Speed, MinSpeed, MaxSpeed));
    self.SetRotation(Quaternion::Slerp(self.GetRotation(), goal, share));
}
