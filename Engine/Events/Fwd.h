#pragma once

// Declarations of the event types, for headers that only name them.
namespace Engine {
template <typename... Args>
class Event;
template <typename... Args>
class GuardedEvent;
class Subscription;
}  // namespace Engine
