#pragma once

#include "Engine/Rendering/Renderer.h"

namespace Engine {

class Mesh;

// Draws the mesh of the object's MeshFilter with its material.
class MeshRenderer : public Renderer {
public:
    static constexpr bool AllowMultiple = false;

    // The mesh of the object's filter; nullptr without either.
    const Mesh* GetMesh() const;
    // The mesh's local bounds carried into the world; without a mesh, an empty box at the object's
    // position.
    Bounds GetBounds() const override;
};

}  // namespace Engine
