#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/GlyphRun.h"

namespace Engine {

class Texture2D;

// What one frame draws, as plain data: the scene walk (or a test, by hand) fills it and the host's
// renderer draws it, item by item in list order. Positions are world space unless said otherwise.
// Spans point into meshes of the scene: a list is drawn in the frame it was made.

// One directional light and an ambient term.
struct Lighting {
    // The way the light travels (need not be normalised).
    Vector3 direction{0.35f, -1.0f, 0.6f};
    Color color{0.75f, 0.75f, 0.75f, 1.0f};
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
};

// Where a mesh item's geometry comes from, so that a renderer may keep it uploaded from frame to
// frame while it stays the same: the mesh's instance id (0: geometry of this list alone), the mesh's
// version and the sub-mesh.
struct MeshSource {
    std::int64_t id = 0;
    std::uint64_t version = 0;
    int subMesh = 0;
};

// A triangle mesh in one colour. Triangles hold three vertex indices each; a triangle with an index
// outside the vertices is skipped. Without one normal per vertex the mesh is drawn unlit.
struct MeshDraw {
    Matrix4x4 localToWorld;
    std::span<const Vector3> vertices;
    std::span<const Vector3> normals;
    std::span<const int> triangles;
    Color color = Color::White;
    bool lit = true;
    MeshSource source{};
};

// A polyline facing the camera; width and colour go linearly from the first point to the last.
struct LineDraw {
    std::vector<Vector3> points;
    float startWidth = 0.01f;
    float endWidth = 0.01f;
    Color startColor = Color::White;
    Color endColor = Color::White;
};

// A flat rectangle by its corners: bottom-left, top-left, top-right, bottom-right. In one colour, or
// with a texture: the part of it from uvMin to uvMax (fractions of its size, x from the left, y from
// the bottom) stretched over the corners and tinted by the colour.
struct QuadDraw {
    std::array<Vector3, 4> corners;
    Color color = Color::White;
    std::shared_ptr<const Texture2D> texture;
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};
};

// Shaped glyphs drawn in one colour: a label's run, placed in the world by localToWorld (which maps
// the run's text plane into it). Nothing is drawn without a run.
struct TextDraw {
    std::shared_ptr<const GlyphRun> glyphs;
    Matrix4x4 localToWorld;
    Color color = Color::White;
};

using DrawItem = std::variant<MeshDraw, LineDraw, QuadDraw, TextDraw>;

struct DrawList {
    // World to camera space (the camera looks along +z, y up) and camera space to clip space.
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    Color background{0.12f, 0.13f, 0.16f, 1.0f};
    Lighting lighting;
    std::vector<DrawItem> items;

    // The view of a camera at this pose (its scale ignored).
    static Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);
    // A perspective projection for a camera looking along +z: depth nearClip maps to -1 and farClip
    // to +1 in normalised device coordinates. fieldOfView is vertical, in degrees; aspect is
    // width / height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip);
    // An off-axis perspective projection, as a headset's eye has: the frustum's edges are given by
    // the tangents of their angles from the forward axis (left and down negative when they lie
    // left of and below it), and need not be symmetric. Depth maps as in Perspective.
    static Matrix4x4 OffAxisPerspective(float tanLeft, float tanRight, float tanDown, float tanUp, float nearClip,
                                        float farClip);
};

}  // namespace Engine
