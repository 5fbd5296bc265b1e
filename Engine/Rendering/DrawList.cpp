#include "Engine/Rendering/DrawList.h"

#include <cmath>
#include <numbers>

namespace Engine {

Matrix4x4 DrawList::ViewMatrix(Vector3 position, Quaternion rotation) {
    return Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-position);
}

Matrix4x4 DrawList::Perspective(float fieldOfView, float aspect, float nearClip, float farClip) {
    const float focal = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Matrix4x4 m = Matrix4x4::Zero;
    m(0, 0) = focal / aspect;
    m(1, 1) = focal;
    // With near 1 and far 3 these two entries are 2 and -3: z 1 gives -1 / 1 = -1, and z 3 gives 3
    // / 3 = 1.
    m(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    m(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    m(3, 2) = 1.0f;
    return m;
}

Matrix4x4 DrawList::OffAxisPerspective(float tanLeft, float tanRight, float tanDown, float tanUp, float nearClip,
                                       float farClip) {
    Matrix4x4 m = Matrix4x4::Zero;
    m(0, 0) = 2.0f / (tanRight - tanLeft);
    m(0, 2) = -(tanRight + tanLeft) / (tanRight - tanLeft);
    m(1, 1) = 2.0f / (tanUp - tanDown);
    m(1, 2) = -(tanUp + tanDown) / (tanUp - tanDown);
    m(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    m(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    m(3, 2) = 1.0f;
    return m;
}

}  // namespace Engine
