#include "DataViz/Interaction/Menus/AlternateControlsToggle.h"

#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Interaction {

void AlternateControlsToggle::FindToggle() {
    if (!toggle) toggle = GetComponent<Engine::Toggle>();
}

Visualization::VisualizationResizer* AlternateControlsToggle::Resizer() {
    if (!_resizer) _resizer = Visualization::VisualizationStage::Resolve().GetComponent<Visualization::VisualizationResizer>();
    return _resizer.Get();
}

void AlternateControlsToggle::OnEnable() {
    FindToggle();
    Engine::Toggle* control = toggle.Get();
    if (control == nullptr) return;
    if (Visualization::VisualizationResizer* bars = Resizer()) control->SetIsOnWithoutNotify(bars->alternateControls);
    changed = control->onValueChanged.Subscribe(*this, [this](bool isOn) { OnToggleChanged(isOn); });
}

void AlternateControlsToggle::OnToggleChanged(bool isOn) {
    if (Visualization::VisualizationResizer* bars = Resizer()) bars->alternateControls = isOn;
}

}  // namespace DataViz::Interaction
