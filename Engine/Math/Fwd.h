#pragma once

// Declarations of the math types, for headers that only name them.
namespace Engine {
struct Bounds;
struct Color;
class Matrix4x4;
struct Plane;
struct Quaternion;
struct Ray;
struct Rect;
struct Vector2;
struct Vector3;
struct Vector4;
}  // namespace Engine
