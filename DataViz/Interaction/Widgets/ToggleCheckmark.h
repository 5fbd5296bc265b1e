#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Toggle.h"

namespace DataViz::Interaction {

// Shows a toggle's state: its checkmark object is active exactly while the toggle is on. The toggle
// changes without notice too (SetIsOnWithoutNotify, as a menu opening shows a stored state), so the
// mark follows it every frame rather than its change event. Nothing without either.
class ToggleCheckmark : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::SceneObject> checkmark;

    // The checkmark matched to the toggle now.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

}  // namespace DataViz::Interaction
