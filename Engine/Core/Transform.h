#pragma once

#include <array>
#include <cstddef>

#include "Engine/Core/Component.h"
#include "Engine/Core/ParentPose.h"
#include "Engine/Core/SideBlock.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// Position, rotation and scale of a scene object relative to its parent. Every object has exactly
// one (component 0); a RectTransform replaces it for UI.
//
// World values are cached: the first world query after a change computes them up the chain of
// parents, later ones read the cache. Only local-to-world is kept in the transform, without the
// (0, 0, 0, 1) last row a pose's matrix has; the inverse, asked of few objects (colliders hit by
// rays, group anchors), lives in a side block made on first use, as does a world matrix with another
// last row (non-finite values), and the world rotation is the product up the chain each time. Every
// setter, re-parenting and transform replacement marks the
// cache of this transform and of everything below it stale, and tells the components of each object
// that goes stale (Component::OnTransformChanged); see Component for the hierarchy notifications.
class Transform : public Component {
public:
    static constexpr bool AllowMultiple = false;

    Transform() = default;
    Transform(const Transform&) = default;

    Vector3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale as far as a scale vector can express it (exact without skew).
    Vector3 GetLossyScale() const;
    // Position, rotation and, as far as the parents' scale allows, the world scale.
    void SetWorldPose(Vector3 position, Quaternion rotation, Vector3 lossyScale);

    Matrix4x4 GetLocalToWorldMatrix() const;
    // A zero scale axis maps to 0 on that axis rather than to infinity.
    Matrix4x4 GetWorldToLocalMatrix() const;

    // Local to world and back. Points take position, rotation and scale; directions only rotation;
    // vectors rotation and scale. A zero scale axis maps back to 0 on that axis.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // The world axes of this transform: +z, +x and +y rotated.
    Vector3 Forward() const { return GetRotation() * Vector3::Forward; }
    Vector3 Right() const { return GetRotation() * Vector3::Right; }
    Vector3 Up() const { return GetRotation() * Vector3::Up; }

    // Hierarchy, as on SceneObject.
    Transform* GetParent() const;
    Transform& GetRoot() const;
    std::size_t GetChildCount() const;
    Transform& GetChild(std::size_t index) const;
    // Makes this the last child of parent (nullptr: a root of its scene), keeping the pose as asked:
    //   transform.SetParent(&holder.GetTransform(), ParentPose::KeepWorld);
    // Refused with a warning, nothing changed, while this object or the new parent is being torn
    // down. Throws InvalidOperationException for a parent below this object or in another scene.
    void SetParent(Transform* parent, ParentPose pose);

    // Copies the local position, rotation and scale of another transform.
    void CopyLocalPose(const Transform& other);

    // A RectTransform: asked of every object a layout walks, so it is a flag, not a cast.
    bool IsRectTransform() const { return rectangle_; }

protected:
    // For RectTransform.
    struct Rectangle {};
    explicit Transform(Rectangle) : rectangle_(true) {}

private:
    friend class SceneObject;

    // Marks the world values of this transform and of everything below it stale, telling the
    // components of each object that was fresh until now. forced goes on below a transform that was
    // stale already (a new transform in the old one's place).
    void MarkWorldChanged(bool forced = false);
    // Whether any world value was read since the last change (a reader of one is told of the next).
    bool AnyWorldFresh() const { return *worldFresh_ || *inverseFresh_ || *rotationRead_; }
    // Local-to-world, recomputed when stale.
    void Refresh() const;
    // Local-to-world as it was last computed.
    Matrix4x4 World() const;
    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }
    Quaternion WorldRotation() const;
    const Matrix4x4& WorldToLocal() const;

    // What few transforms have: the inverse, and local-to-world when its last row is not (0, 0, 0, 1).
    struct Rare {
        Matrix4x4 worldToLocal;
        Matrix4x4 localToWorld;
    };
    // First, next to the component's own values: ending a transform reads the side block, and
    // every search up or down a UI hierarchy asks whether a transform is a rectangle; a clear ends
    // thousands and a layout asks of thousands, whose later lines they need not fetch.
    mutable Transient<SideBlock<Rare>> rare_;
    bool rectangle_ = false;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One;

    // The cache; a copy (a clone) starts stale. Local-to-world's first three rows, column by column.
    mutable Transient<std::array<Vector3, 4>> localToWorld_;
    mutable Transient<bool> worldFresh_;
    // Local-to-world is the one in the side block.
    mutable Transient<bool> worldWhole_;
    mutable Transient<bool> inverseFresh_;
    // The world rotation was read since the last change (it is not kept).
    mutable Transient<bool> rotationRead_;
};

}  // namespace Engine
