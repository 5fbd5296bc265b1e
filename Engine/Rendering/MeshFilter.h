#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/Mesh.h"

namespace Engine {

// Holds the mesh that the object's mesh renderer draws (and that its colliders may take their shape
// from). The mesh is shared, not copied, also by clones.
class MeshFilter : public Component {
public:
    static constexpr bool AllowMultiple = false;
    using EnabledLists = ComponentList<MeshFilter>;

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
