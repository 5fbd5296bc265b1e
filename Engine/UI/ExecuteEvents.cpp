#include "Engine/UI/ExecuteEvents.h"

#include <exception>

#include "Engine/Core/BusyScope.h"
#include "Engine/Platform/Log.h"

namespace Engine {

bool ExecuteEvents::TakesEvents(const SceneObject* object) {
    return IsAlive(object) && object->IsActiveInHierarchy() && !object->IsGoing();
}

bool ExecuteEvents::Handles(const Component& component) {
    return component.IsAlive() && component.IsActiveAndEnabled() && !component.IsDestroyRequested() &&
           !component.GetSceneObject().IsGoing();
}

bool ExecuteEvents::Deliver(SceneObject* target, const std::function<bool(Component&)>& send) {
    if (!TakesEvents(target)) return false;
    // Handles, not pointers: a handler may destroy any of them at once.
    std::vector<Ref<Component>> components;
    components.reserve(target->GetComponentCount());
    for (std::size_t i = 0; i < target->GetComponentCount(); ++i) components.emplace_back(&target->GetComponentAt(i));

    bool handled = false;
    for (const auto& handle : components) {
        Component* component = handle.Get();
        if (component == nullptr || !Handles(*component)) continue;
        const Ref<SceneObject> object(&component->GetSceneObject());
        // Keeps the component (and its object) in memory while its handler runs.
        const BusyScope busy(component);
        try {
            handled = send(*component) || handled;
        } catch (const std::exception& error) {
            handled = true;
            Log::Exception(error, object.Get());
        } catch (...) {
            handled = true;
            Log::Exception("unknown exception in a UI event handler", object.Get());
        }
    }
    return handled;
}

}  // namespace Engine
