#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

// What every UI event carries: the event system it runs in (none for events raised without one).
struct BaseEventData {
    Ref<EventSystem> eventSystem;

    BaseEventData() = default;
    explicit BaseEventData(EventSystem* system) : eventSystem(system) {}
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;
};

}  // namespace Engine
