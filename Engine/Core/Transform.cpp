#include "Engine/Core/Transform.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"

namespace Engine {

namespace {

float SafeInverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

Vector3 SafeInverse(Vector3 scale) { return {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)}; }

}  // namespace

Vector3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = GetParent();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->GetRotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = GetParent();
    const Quaternion local = parent != nullptr ? Quaternion::Inverse(parent->GetRotation()) * rotation : rotation;
    localRotation_ = local.Normalized();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetWorldPose(Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    SetPosition(position);
    SetRotation(rotation);
    const Transform* parent = GetParent();
    localScale_ = parent != nullptr ? Vector3::Scale(lossyScale, SafeInverse(parent->GetLossyScale())) : lossyScale;
}

Vector3 Transform::GetLossyScale() const {
    // Undo the world rotation on the world axes; what is left on the diagonal is the scale.
    const Matrix4x4 world = GetLocalToWorldMatrix();
    const Quaternion unrotate = Quaternion::Inverse(GetRotation());
    return {(unrotate * world.MultiplyVector(Vector3::Right)).x, (unrotate * world.MultiplyVector(Vector3::Up)).y,
            (unrotate * world.MultiplyVector(Vector3::Forward)).z};
}

Matrix4x4 Transform::GetLocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->GetLocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    const Matrix4x4 local = Matrix4x4::Scale(SafeInverse(localScale_)) *
                            Matrix4x4::Rotate(Quaternion::Inverse(localRotation_)) *
                            Matrix4x4::Translate(-localPosition_);
    const Transform* parent = GetParent();
    return parent != nullptr ? local * parent->GetWorldToLocalMatrix() : local;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Transform* parent = GetParent();
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::TransformDirection(Vector3 direction) const { return GetRotation() * direction; }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, vector);
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    const Transform* parent = GetParent();
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformVector(vector) : vector;
    return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * inParent);
}

Transform* Transform::GetParent() const {
    const SceneObject* parent = GetSceneObject().GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Transform& Transform::GetRoot() const { return GetSceneObject().GetRoot().GetTransform(); }

std::size_t Transform::GetChildCount() const { return GetSceneObject().GetChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return GetSceneObject().GetChild(index).GetTransform(); }

void Transform::SetParent(Transform* parent, ParentPose pose) {
    SceneObject& self = GetSceneObject();
    SceneObject* newParent = parent != nullptr ? &parent->GetSceneObject() : nullptr;
    if (newParent == self.GetParent()) return;
    // One rule for trees under teardown: nothing leaves one and nothing joins one.
    if (self.IsTearingDown() || (newParent != nullptr && newParent->IsTearingDown())) {
        Log::Warning("'" + self.GetName() + "' cannot change its parent while it or its new parent is being destroyed.",
                     &self);
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(self))
        throw InvalidOperationException("'" + self.GetName() + "' cannot become a child of itself or of its own descendant");
    if (newParent != nullptr && &newParent->GetScene() != &self.GetScene())
        throw InvalidOperationException("'" + self.GetName() + "' cannot become a child of an object in another scene");

    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();
    self.MoveUnder(newParent, [&] {
        if (pose == ParentPose::KeepWorld) SetWorldPose(position, rotation, scale);
    });
}

void Transform::CopyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

}  // namespace Engine
