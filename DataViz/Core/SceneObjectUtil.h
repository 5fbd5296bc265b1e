#pragma once

#include "Engine/Core/Object.h"

namespace Engine {
class Transform;
}

namespace DataViz {

// Null-safe destruction of what views, elements and panels built. Destruction takes effect at the
// end of the frame: until then the objects stay in the scene and still count as their parent's
// children.
class SceneObjectUtil {
public:
    // Nothing for null or an object whose destruction is already under way.
    static void DestroySafe(Engine::Object* object);
    // The same through a handle, which also reads as null once its object is gone.
    template <typename T>
    static void DestroySafe(const Engine::Ref<T>& object) {
        DestroySafe(static_cast<Engine::Object*>(object.Get()));
    }
    // Every child, the last one first; nothing for null.
    static void DestroyChildren(Engine::Transform* parent);
    // The children whose own active flag is set, the last one first; inactive children (templates,
    // by convention) stay. Nothing for null.
    static void DestroyActiveChildren(Engine::Transform* parent);
};

}  // namespace DataViz
