#pragma once

// Declarations of the scene graph's types, for headers that only name them.
namespace Engine {
class Component;
class Object;
template <typename T>
class Ref;
class Runtime;
class Scene;
class SceneObject;
class Transform;
}  // namespace Engine
