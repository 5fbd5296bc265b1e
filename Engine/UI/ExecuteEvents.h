#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/EventHandlers.h"

namespace Engine {

// Delivers UI events to the components of an object that implement the event's handler interface:
//
//   ExecuteEvents::Execute<IPointerClickHandler>(button, pointer);                 // that object only
//   SceneObject* took = ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, pointer);  // first handler up
//   SceneObject* handler = ExecuteEvents::GetEventHandler<IDragHandler>(hit);      // who would take it
//
// Only components that are active and enabled handle, on objects that are alive, active and not on
// their way out (Destroy asked for them or for one above them). A handler may destroy its own
// object or another handler's: the component running stays until its call returns, and handlers
// gone meanwhile are skipped. A handler's exception is logged with its object and the next handler
// still runs.
class ExecuteEvents {
public:
    // True when a handler on target took the event.
    template <typename Handler>
    static bool Execute(SceneObject* target, typename Handler::EventData& data) {
        return Deliver(target, [&](Component& component) {
            auto* handler = dynamic_cast<Handler*>(&component);
            if (handler == nullptr) return false;
            Handler::Send(*handler, data);
            return true;
        });
    }

    // Executes on root, then on its parents nearest first, until one takes the event; that object,
    // or null (also for a root that takes no events).
    template <typename Handler>
    static SceneObject* ExecuteHierarchy(SceneObject* root, typename Handler::EventData& data) {
        if (!TakesEvents(root)) return nullptr;
        for (Ref<SceneObject> at = root; at; at = at->GetParent())
            if (Execute<Handler>(at.Get(), data)) return at.Get();
        return nullptr;
    }

    // The first of root and its parents that would take the event; null for none.
    template <typename Handler>
    static SceneObject* GetEventHandler(SceneObject* root) {
        if (!TakesEvents(root)) return nullptr;
        for (SceneObject* at = root; at != nullptr; at = at->GetParent())
            if (CanHandle<Handler>(at)) return at;
        return nullptr;
    }

    template <typename Handler>
    static bool CanHandle(const SceneObject* object) {
        if (!TakesEvents(object)) return false;
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i) {
            const Component& component = object->GetComponentAt(i);
            if (dynamic_cast<const Handler*>(&component) != nullptr && Handles(component)) return true;
        }
        return false;
    }

    // Alive, active in the hierarchy and not on its way out.
    static bool TakesEvents(const SceneObject* object);
    // Active and enabled on such an object, and not asked to be destroyed itself.
    static bool Handles(const Component& component);

private:
    // Offers the event to each component of target in turn; send returns whether it was a handler.
    static bool Deliver(SceneObject* target, const std::function<bool(Component&)>& send);
};

}  // namespace Engine
