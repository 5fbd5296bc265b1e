#pragma once

#include <string>

#include "DataViz/Data/Sources/Hooks/DrilldownDimension.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Routines/Routine.h"

namespace DataViz::Interaction {

// The reaction to a selected chart element: the drill-down panel shows its details, or, when a
// dimension is chosen in the panel's mode bar (and the kind is not Environment), a drill-down chart
// loaded for it. Selecting the same element again closes the panel; so does any change of the host
// and the panel being hidden by the stage. Selections inside the drill-down chart itself are left
// alone. Owns nothing.
class SelectionPresenter final : public Engine::Component {
public:
    static constexpr bool AllowMultiple = false;

    // The element presented last.
    DataElementView* CurrentSelection() const { return last->Get(); }
    DrilldownPanel* Panel() const { return panel->Get(); }
    Visualization::VisualizationHost* Host() const { return host->Get(); }

    void SetPanel(DrilldownPanel* value);
    // Its changes close the panel.
    void SetHost(Visualization::VisualizationHost* value);
    // Un-highlights and forgets the element, clears the current selection, closes the panel.
    void Hide();
    // The element presented last, again (after the mode bar changed the dimension).
    void RepresentCurrent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelected(DataElementView& view);
    void Present(DataElementView& view);
    Engine::Routine LoadDrilldown(Engine::Ref<DataElementView> view, Data::Sources::DrilldownDimension dimension);
    void EnsurePanel();
    void OnPanelClosed();
    void SubscribePanel();
    void SubscribeHost();
    void ForgetLast();

    Engine::Transient<Engine::Ref<DrilldownPanel>> panel;
    Engine::Transient<Engine::Ref<Visualization::VisualizationHost>> host;
    Engine::Transient<Engine::Ref<DataElementView>> last;
    Engine::Transient<bool> suppressingClosed;
    Engine::Subscription anySelected;
    Engine::Subscription hostChanged;
    Engine::Subscription panelClosed;
};

}  // namespace DataViz::Interaction
