/*
 * Finds the mesh through the object's MeshFilter at each call, so a swapped mesh or filter shows
 * up in the next bounds without any notification.
 */
#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/MeshFilter.h"

namespace Engine {

const Mesh* MeshRenderer::GetMesh() const {
    const auto* filter = GetComponent<MeshFilter>();
    // The pointer is borrowed: the filter's shared_ptr keeps the mesh alive, not this renderer.
    return filter != nullptr ? filter->GetSharedMesh().get() : nullptr;
}

Bounds MeshRenderer::GetBounds() const {
    const Mesh* mesh = GetMesh();
    if (mesh == nullptr) return Bounds(GetTransform().GetPosition(), Vector3::Zero);
    return mesh->GetBounds().TransformedBy(GetTransform().GetLocalToWorldMatrix());
}

}  // namespace Engine
