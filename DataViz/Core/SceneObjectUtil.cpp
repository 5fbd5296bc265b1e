/*
 * Both child sweeps share one helper, which hands each chosen child to DestroySafe, so the
 * liveness check sits in a single place.
 */
#include "DataViz/Core/SceneObjectUtil.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace DataViz {

namespace {

void DestroyChildrenWhere(Engine::Transform* parent, bool activeOnly) {
    if (parent == nullptr) return;
    // The unsigned index is tested before it is decremented, so the loop handles child 0 last and
    // does not start when there are no children.
    for (std::size_t index = parent->GetChildCount(); index-- > 0;) {
        Engine::SceneObject& child = parent->GetChild(index).GetSceneObject();
        if (!activeOnly || child.IsActiveSelf()) SceneObjectUtil::DestroySafe(&child);
    }
}

}  // namespace

void SceneObjectUtil::DestroySafe(Engine::Object* object) {
    if (!Engine::IsAlive(object)) return;
    Engine::Destroy(object);
}

void SceneObjectUtil::DestroyChildren(Engine::Transform* parent) { DestroyChildrenWhere(parent, false); }

void SceneObjectUtil::DestroyActiveChildren(Engine::Transform* parent) { DestroyChildrenWhere(parent, true); }

}  // namespace DataViz
