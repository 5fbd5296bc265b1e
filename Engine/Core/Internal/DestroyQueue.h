#pragma once

namespace Engine {

class Object;

// The engine's side of Destroy: the objects waiting for the end of the frame. Internal to the engine.
namespace DestroyQueue {
// The runtime's end-of-frame step: carries out every Destroy requested so far, including those
// requested while doing so.
void DestroyPending();
// Forgets every pending Destroy (a test reset).
void Forget();
// Puts the object among the pending destructions even though it was asked to go at once.
void Defer(Object& object);
}  // namespace DestroyQueue

}  // namespace Engine
