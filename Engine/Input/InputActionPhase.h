#pragma once

namespace Engine {

// Where an input action is in one press of a control (see InputAction): Waiting for a press;
// Started and at once Performed when a bound control goes down; Canceled when that control comes
// back up, after which it waits again. Canceled is only ever told to handlers; an action reads
// Waiting afterwards.
enum class InputActionPhase { Waiting, Started, Performed, Canceled };

}  // namespace Engine
