#pragma once

// Declarations of what is drawn, for headers that only name it.
namespace Engine {
class Camera;
class LineRenderer;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Renderer;
class Shader;
class Sprite;
class Texture2D;
}  // namespace Engine
