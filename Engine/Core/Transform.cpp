#include "Engine/Core/Transform.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"

namespace Engine {

namespace {

float SafeInverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

Vector3 SafeInverse(Vector3 scale) { return {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)}; }

// The inverse of a local pose, S⁻¹ · R⁻¹ · T⁻¹ (a zero scale axis mapping to 0), column by column.
Matrix4x4 InversePose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 inverseScale = SafeInverse(scale);
    const Quaternion unrotate = Quaternion::Inverse(rotation);
    const auto column = [&](Vector3 v) { return Vector3::Scale(inverseScale, unrotate * v); };
    // The inverse takes p to S⁻¹ · R⁻¹ · (p - position), so the last column is the image of
    // -position. With position x = 3 and scale x = 2, unrotated, x = 5 maps to 2.5 - 1.5 = 1.
    return {Vector4(column(Vector3::Right), 0.0f), Vector4(column(Vector3::Up), 0.0f),
            Vector4(column(Vector3::Forward), 0.0f), Vector4(column(-position), 1.0f)};
}

// Whether a matrix's last row is exactly (0, 0, 0, 1), bit for bit, so that it can be left out.
bool IsAffine(const Matrix4x4& matrix) {
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    return bits(matrix(3, 0)) == 0 && bits(matrix(3, 1)) == 0 && bits(matrix(3, 2)) == 0 &&
           bits(matrix(3, 3)) == bits(1.0f);
}

// The objects whose transforms went stale, to be told once the marking is done; a stack, since
// what they do may mark more.
std::vector<SceneObject*>& StaleObjects() {
    static std::vector<SceneObject*> stale;
    return stale;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    MarkWorldChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // The rotation it holds is normalised already: set again (a new element set to Identity), it is
    // no change, and normalising it again could only move its last bits.
    if (rotation == localRotation_) return;
    rotation = rotation.Normalized();
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    MarkWorldChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    MarkWorldChanged();
}

void Transform::Refresh() const {
    if (*worldFresh_) return;
    const Transform* parent = GetParent();
    const Matrix4x4 world = parent != nullptr ? parent->World() * LocalMatrix() : LocalMatrix();
    *worldWhole_ = !IsAffine(world);
    if (*worldWhole_) {
        rare_->Get().localToWorld = world;
    } else {
        for (int column = 0; column < 4; ++column) {
            const Vector4 value = world.GetColumn(column);
            (*localToWorld_)[column] = {value.x, value.y, value.z};
        }
    }
    *worldFresh_ = true;
}

Matrix4x4 Transform::World() const {
    Refresh();
    if (*worldWhole_) return rare_->Find()->localToWorld;
    const std::array<Vector3, 4>& columns = *localToWorld_;
    return {Vector4(columns[0], 0.0f), Vector4(columns[1], 0.0f), Vector4(columns[2], 0.0f), Vector4(columns[3], 1.0f)};
}

Quaternion Transform::WorldRotation() const {
    *rotationRead_ = true;
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->WorldRotation() * localRotation_ : localRotation_;
}

void Transform::MarkWorldChanged(bool forced) {
    // Stale already: so is everything below, and its components were told.
    if (!AnyWorldFresh() && !forced) return;
    std::vector<SceneObject*>& stale = StaleObjects();
    const std::size_t first = stale.size();
    const auto mark = [&stale](Transform& transform, bool force, const auto& self) -> void {
        if (!transform.AnyWorldFresh() && !force) return;
        *transform.worldFresh_ = false;
        *transform.inverseFresh_ = false;
        *transform.rotationRead_ = false;
        SceneObject& object = transform.GetSceneObject();
        stale.push_back(&object);
        object.children_.ForEach([&](SceneObject& child) { self(*child.transform_, false, self); });
    };
    mark(*this, forced, mark);
    // Told only once the whole subtree is stale, so that what they read is current.
    const std::size_t end = stale.size();
    for (std::size_t i = first; i < end; ++i) stale[i]->NotifyComponents(&Component::OnTransformChanged);
    stale.resize(first);
}

Vector3 Transform::GetPosition() const {
    const Vector4 column = World().GetColumn(3);
    return {column.x, column.y, column.z};
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = GetParent();
    // Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as local 2. On
    // an axis where the parent's scale is zero the local value becomes 0.
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const { return WorldRotation(); }

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = GetParent();
    // World rotation is parent · local, so the parent's inverse goes on the left.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetWorldPose(Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    SetPosition(position);
    SetRotation(rotation);
    const Transform* parent = GetParent();
    // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0 it
    // gives 0.
    SetLocalScale(parent != nullptr ? Vector3::Scale(lossyScale, SafeInverse(parent->GetLossyScale())) : lossyScale);
}

Vector3 Transform::GetLossyScale() const {
    // Undo the world rotation on the world axes; what is left on the diagonal is the scale.
    const Matrix4x4 world = World();
    const Quaternion unrotate = Quaternion::Inverse(WorldRotation());
    return {(unrotate * world.MultiplyVector(Vector3::Right)).x, (unrotate * world.MultiplyVector(Vector3::Up)).y,
            (unrotate * world.MultiplyVector(Vector3::Forward)).z};
}

Matrix4x4 Transform::GetLocalToWorldMatrix() const { return World(); }

Matrix4x4 Transform::GetWorldToLocalMatrix() const { return WorldToLocal(); }

const Matrix4x4& Transform::WorldToLocal() const {
    Matrix4x4& inverse = rare_->Get().worldToLocal;
    if (!*inverseFresh_) {
        const Matrix4x4 local = InversePose(localPosition_, localRotation_, localScale_);
        const Transform* parent = GetParent();
        inverse = parent != nullptr ? local * parent->WorldToLocal() : local;
        *inverseFresh_ = true;
    }
    return inverse;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return World().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return WorldToLocal().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(Vector3 direction) const { return GetRotation() * direction; }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return World().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return WorldToLocal().MultiplyVector(vector);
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

    // Read before the move, while the old parent still defines the world pose. Reading also leaves
    // the caches fresh, so the marking below is not cut short.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();
    self.MoveUnder(newParent, [&] {
        // SetWorldPose converts through GetParent, so it has to run once the new parent is in
        // place.
        if (pose == ParentPose::KeepWorld) SetWorldPose(position, rotation, scale);
        // Needed even when no local value changed, because the same local pose under another
        // parent gives different world values.
        MarkWorldChanged();
    });
}

void Transform::CopyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    MarkWorldChanged();
}

}  // namespace Engine
