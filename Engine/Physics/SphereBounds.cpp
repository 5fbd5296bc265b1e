/*
 * Boxes a transformed sphere directly from the matrix rows, without sampling its surface.
 */
#include "Engine/Physics/SphereBounds.h"

#include <cmath>

namespace Engine::Detail {

Bounds SphereBounds(const Matrix4x4& localToWorld, Vector3 center, float radius) {
    Bounds bounds;
    bounds.center = localToWorld.MultiplyPoint3x4(center);
    for (int row = 0; row < 3; ++row) {
        const Vector3 axis{localToWorld(row, 0), localToWorld(row, 1), localToWorld(row, 2)};
        // With radius 0.5 and row (3, 4, 0), the length is 5 and the extent 2.5.
        bounds.extents[row] = std::abs(radius) * axis.Magnitude();
    }
    return bounds;
}

}  // namespace Engine::Detail
