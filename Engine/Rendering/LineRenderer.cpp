/*
 * Gives checked access to a line's points and computes the world box around them, carrying local
 * points through the object's matrix when useWorldSpace is off.
 */
#include "Engine/Rendering/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount())
        throw std::out_of_range("the line has " + std::to_string(positions_.size()) + " points, no point " +
                                std::to_string(index));
    return positions_[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::GetBounds() const {
    const Transform& transform = GetTransform();
    if (positions_.empty()) return Bounds(transform.GetPosition(), Vector3::Zero);
    const Matrix4x4 toWorld = useWorldSpace ? Matrix4x4::Identity : transform.GetLocalToWorldMatrix();
    // The box starts at the first point, so the world origin is not drawn into it.
    Bounds bounds(toWorld.MultiplyPoint3x4(positions_.front()), Vector3::Zero);
    for (const Vector3& p : positions_) bounds.Encapsulate(toWorld.MultiplyPoint3x4(p));
    // Expand takes the growth of the whole size: widths 0.1 and 0.3 add 0.3, which is 0.15 on each
    // side. The absolute values keep a negative width from shrinking the box.
    bounds.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
    return bounds;
}

}  // namespace Engine
