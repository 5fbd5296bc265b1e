#include "DataViz/Core/SceneObjectUtil.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace DataViz {

namespace {

// How many children ahead a clear asks memory for a child's block.
constexpr std::size_t BlockAhead = 8;

void DestroyChildrenWhere(Engine::Transform* parent, bool activeOnly) {
    if (parent == nullptr) return;
    // The children as objects: going through their transforms would read ten thousand of those too.
    const Engine::SceneObject& object = parent->GetSceneObject();
    for (std::size_t index = object.GetChildCount(); index-- > 0;) {
        // Ten thousand children are cold: each is asked for a few turns before its own. Only the
        // block: a request reads the child's own flags, and parts fetched now would have left the
        // cache again before the end of the frame tears the child down.
        if (index >= BlockAhead) Engine::PrefetchBytes(&object.GetChild(index - BlockAhead), sizeof(Engine::SceneObject));
        Engine::SceneObject& child = object.GetChild(index);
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
