#include "Engine/Core/BusyScope.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Internal/Lifecycle.h"

namespace Engine {

BusyScope::BusyScope() : depth_(Lifecycle::BusyDepth()) {}

BusyScope::~BusyScope() { Lifecycle::EndBusy(depth_); }

void BusyScope::Add(const Object* object) {
    if (const Component* component = object != nullptr ? object->AsComponent() : nullptr) Add(*component);
}

void BusyScope::Add(const Component& component) { Lifecycle::MarkBusy(component); }

}  // namespace Engine
