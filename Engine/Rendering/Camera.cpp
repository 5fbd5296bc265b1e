/*
 * Turns screen pixels into world rays and world points into pixels for a pinhole camera. Both
 * directions share the tangent of half the vertical field of view, the aspect ratio and the live
 * screen size, so a change to one must be mirrored in the other. Only the object's position and
 * rotation enter the mapping; its scale does not.
 */
#include "Engine/Rendering/Camera.h"

#include <cmath>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Rendering/Screen.h"

namespace Engine {

Camera* Camera::Main() {
    for (Camera* camera : EnabledComponents<Camera>::All())
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

int Camera::GetPixelWidth() const { return Screen::Width(); }

int Camera::GetPixelHeight() const { return Screen::Height(); }

// Both sizes are cast before the division: whole numbers would give 1 instead of 1.78 for 1920 x
// 1080.
float Camera::GetAspect() const { return static_cast<float>(GetPixelWidth()) / static_cast<float>(GetPixelHeight()); }

float Camera::TanHalfFieldOfView() const { return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad); }

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const float tanHalf = TanHalfFieldOfView();
    // Pixels map to -1..1 and then to the plane at z 1. On 800 x 600 with 60 degrees, x 800 gives
    // 1 * 0.577 * 1.333 = 0.77.
    const Vector3 local{(2.0f * screenPoint.x / static_cast<float>(GetPixelWidth()) - 1.0f) * tanHalf * GetAspect(),
                        (2.0f * screenPoint.y / static_cast<float>(GetPixelHeight()) - 1.0f) * tanHalf, 1.0f};
    const Transform& transform = GetTransform();
    return Ray(transform.GetPosition(), transform.GetRotation() * local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& transform = GetTransform();
    const Vector3 local = Quaternion::Inverse(transform.GetRotation()) * (worldPoint - transform.GetPosition());
    const float tanHalf = TanHalfFieldOfView();
    // Behind the camera local.z is negative and mirrors x and y, so callers must check the
    // returned z before using the pixel.
    const float x = local.x / (local.z * tanHalf * GetAspect());
    const float y = local.y / (local.z * tanHalf);
    return {(x + 1.0f) * 0.5f * static_cast<float>(GetPixelWidth()), (y + 1.0f) * 0.5f * static_cast<float>(GetPixelHeight()),
            local.z};
}

void Camera::CopyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    cullingMask = other.cullingMask;
    clearFlags = other.clearFlags;
    stereoTargetEye = other.stereoTargetEye;
    allowHDR = other.allowHDR;
    allowMSAA = other.allowMSAA;
    targetTexture = other.targetTexture;
    const Transform& source = other.GetTransform();
    // The world pose is copied, so the views match even under different parents.
    GetTransform().SetPositionAndRotation(source.GetPosition(), source.GetRotation());
}

}  // namespace Engine
