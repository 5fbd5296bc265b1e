/*
 * Passes a changed value's object to the rebuilder; null marks nothing.
 */
#include "Engine/UI/LayoutValue.h"

#include "Engine/UI/LayoutRebuilder.h"

namespace Engine::Detail {

void MarkLayoutOf(SceneObject* object) {
    if (object != nullptr) LayoutRebuilder::MarkLayoutForRebuild(*object);
}

}  // namespace Engine::Detail
