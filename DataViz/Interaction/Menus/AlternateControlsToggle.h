#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Events/Event.h"
#include "Engine/UI/Toggle.h"

namespace DataViz::Visualization {
class VisualizationResizer;
}

namespace DataViz::Interaction {

// Binds a UI toggle to the alternate-controls switch of the stage's grab bars: flipping the toggle
// sets the switch at once, and enabling it shows the switch's current value without acting on it.
// The toggle is authored or found on this object.
class AlternateControlsToggle : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggle;

    // The grab bars of the stage Resolve yields, found again once gone; none when it has none.
    Visualization::VisualizationResizer* Resizer();
    void OnToggleChanged(bool isOn);

protected:
    void Awake() override { FindToggle(); }
    void OnEnable() override;
    void OnDisable() override { changed.Unsubscribe(); }

private:
    void FindToggle();

    Engine::Ref<Visualization::VisualizationResizer> _resizer;
    Engine::Subscription changed;
};

}  // namespace DataViz::Interaction
