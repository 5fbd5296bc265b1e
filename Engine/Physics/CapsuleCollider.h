#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Physics/Collider.h"

namespace Engine {

// A capsule in local space: the points within radius of a segment through center along direction,
// height long from end to end, caps included (a height below twice the radius gives a sphere).
class CapsuleCollider : public Collider {
public:
    enum class Direction { X, Y, Z };

    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 GetCenter() const { return center_; }
    void SetCenter(Vector3 center);
    // Negative values count as their absolute values.
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    float GetHeight() const { return height_; }
    void SetHeight(float height);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    // The ends of the segment, in local space.
    Vector3 SegmentStart() const;
    Vector3 SegmentEnd() const;

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const override;
    Bounds ShapeBounds(const Matrix4x4& toSpace) const override;

private:
    Vector3 HalfSegment() const;

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace Engine
