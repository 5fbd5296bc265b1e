#pragma once

#include <memory>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"

namespace Engine {

enum class PrimitiveType { Cube, Sphere, Cylinder };

// Where a new primitive stands: under parent (none: the scene's root) at this local pose.
struct PrimitivePlacement {
    Transform* parent = nullptr;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::Identity;
    Vector3 localScale = Vector3::One;
};

// The built-in shapes, centred on their origin at unit scale:
//   Cube      edge 1 (24 vertices, flat faces),             with a BoxCollider of size 1
//   Sphere    diameter 1 (smooth),                          with a SphereCollider of radius 0.5
//   Cylinder  diameter 1, height 2 along y (smooth sides),  with a CapsuleCollider of radius 0.5,
//             height 2, along y
//
//   SceneObject& bar = Primitives::Create(PrimitiveType::Cube, "Bar");
class Primitives {
public:
    // A new active object at the root of the active scene, named after the shape ("Cube", "Sphere",
    // "Cylinder") unless a name is given, with a MeshFilter holding the shape's shared mesh, a
    // MeshRenderer with the default material, and the shape's collider.
    static SceneObject& Create(PrimitiveType type);
    static SceneObject& Create(PrimitiveType type, std::string name);
    // The same, placed before its parts are added: made where it belongs, it never moves.
    static SceneObject& Create(PrimitiveType type, std::string name, const PrimitivePlacement& placement);
    // The same with a material of its own in place of the default one, as SetMaterial gives it: a
    // chart's element is coloured as it is made, not made white and coloured after.
    static SceneObject& Create(PrimitiveType type, std::string name, const PrimitivePlacement& placement,
                               std::shared_ptr<Material> ownMaterial);

    // The shape's mesh, shared by every primitive of that shape (process-wide).
    static const std::shared_ptr<Mesh>& GetMesh(PrimitiveType type);
    // White "Lit" (the error shader when the renderer provides no "Lit"), shared by every primitive
    // until its renderer's GetMaterial makes a copy of its own.
    static const std::shared_ptr<Material>& DefaultMaterial();
};

}  // namespace Engine
