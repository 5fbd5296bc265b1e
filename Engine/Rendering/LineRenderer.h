#pragma once

#include <span>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

// A polyline through its points, drawn as a strip facing the camera. Width and colour go linearly
// from the first point to the last; widths are in world units. The points are world positions, or,
// with useWorldSpace off, positions in the object's local space (they then move with it).
//
//   auto& line = object.AddComponent<LineRenderer>();
//   line.useWorldSpace = false;
//   line.SetPositions(points);
//   line.startWidth = line.endWidth = 0.01f;
class LineRenderer : public Renderer {
public:
    static constexpr bool AllowMultiple = false;

    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    // Extra vertices that round the ends and the joints (0: square ends, sharp joints).
    int numCapVertices = 0;
    int numCornerVertices = 0;

    void SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    int GetPositionCount() const { return static_cast<int>(positions_.size()); }
    // Throws std::out_of_range for an index outside the points.
    Vector3 GetPosition(int index) const;

    // The points in world space, each grown by half the larger width; without points, an empty
    // box at the object's position.
    Bounds GetBounds() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace Engine
