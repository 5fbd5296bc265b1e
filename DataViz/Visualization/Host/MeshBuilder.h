#pragma once

#include <memory>
#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/Mesh.h"

namespace DataViz::Visualization {

// The run-time meshes of the shapes the engine has no primitive for. Every quad has four vertices of
// its own, so each face gets a flat normal, and every face is wound so that its normal points out of
// the solid.
class MeshBuilder {
public:
    // "PieSlice": an annular sector in the x-y plane (angles from +x towards +y), extruded along z and
    // centred on z = 0. The sweep is at least 0.01 degrees, the inner radius at least 0 (no inner wall
    // up to 0.0001), the depth at least 0.01, and there are at least 2 segments.
    static std::shared_ptr<Engine::Mesh> CreatePieSlice(float startAngleDeg, float sweepDeg, float innerRadius,
                                                        float outerRadius, float depth, int segments);
    // "FunnelSegment": a prism centred on its origin whose trapezoid faces are parallel to the x-y
    // plane, topWidth wide at the top and bottomWidth at the bottom, at least 0.01 deep; 24 vertices
    // and 36 indices.
    static std::shared_ptr<Engine::Mesh> CreateTrapezoidPrism(float topWidth, float bottomWidth, float height, float depth);

private:
    // Appends the corners a, b, c, d (clockwise seen from outside) as two triangles.
    static void AddQuad(std::vector<Engine::Vector3>& vertices, std::vector<int>& triangles, Engine::Vector3 a,
                        Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d);
    static std::shared_ptr<Engine::Mesh> Finish(const char* name, std::vector<Engine::Vector3> vertices,
                                                std::vector<int> triangles);
};

}  // namespace DataViz::Visualization
