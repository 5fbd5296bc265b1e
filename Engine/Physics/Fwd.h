#pragma once

// Declarations of the physics types, for headers that only name them.
namespace Engine {
class BoxCollider;
class CapsuleCollider;
class Collider;
struct LayerMask;
class MeshCollider;
struct RaycastHit;
class Rigidbody;
class SphereCollider;
}  // namespace Engine
