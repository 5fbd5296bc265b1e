#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/RaycastHit.h"

namespace Engine {

class Mesh;
namespace Detail {
class ColliderTree;
// Where the tree of enabled colliders keeps a collider: its group's number + 1 (0: not in the tree)
// and its place in the group.
struct ColliderSlot {
    std::uint32_t group = 0;
    std::uint32_t member = 0;
};
}  // namespace Detail

// The base of the shapes rays can hit. A collider's shape is given in its object's local space and
// carried into the world by the object's transform, rotation and non-uniform scale included: a
// sphere under a scale of (2, 1, 1) is an ellipsoid twice as long in x.
//
// Rays see colliders that are enabled, on active objects of the active scene, on a layer of the
// ray's mask; triggers only when the query asks for them (see Physics).
class Collider : public Component {
public:
    // A trigger marks a volume; rays pass through it unless a query asks for triggers.
    bool isTrigger = false;

    // The world box around the shape, also while the object or the collider is inactive.
    Bounds GetBounds() const;

    // Casts the ray against this collider alone, whatever its enabled state, layer or trigger flag.
    // A zero or non-finite direction, a non-finite origin, a negative or NaN maxDistance, and a
    // transform that flattens the shape (a zero scale) or is not finite all hit nothing. A ray that
    // starts inside a box, sphere or capsule does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const;

    ~Collider() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnTransformParentChanged() override;

    // The shape in local space, met by the ray origin + t * direction (direction not unit length)
    // for t from 0 to maxT: t and the local outward normal.
    virtual bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const = 0;
    // The box around the shape carried by a matrix (the object's local-to-world, or its local pose
    // into its parent's space).
    virtual Bounds ShapeBounds(const Matrix4x4& toSpace) const = 0;
    // The mesh the shape is made of, if any (its edits move the surface too).
    virtual std::shared_ptr<const Mesh> ShapeMesh() const { return nullptr; }
    // Called by the shapes when a setting that moves their surface changed.
    void ShapeChanged();

private:
    friend class Detail::ColliderTree;

    mutable Transient<Detail::ColliderSlot> treeSlot_;
};

}  // namespace Engine
