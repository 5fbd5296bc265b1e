#include "DataViz/Interaction/Widgets/ToggleCheckmark.h"

namespace DataViz::Interaction {

void ToggleCheckmark::Refresh() {
    if (!toggle || !checkmark) return;
    const bool on = toggle->IsOn();
    if (checkmark->IsActiveSelf() != on) checkmark->SetActive(on);
}

}  // namespace DataViz::Interaction
