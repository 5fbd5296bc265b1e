#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/RectTransform.h"

namespace DataViz::Playground {

// One authored row of the control panel's data canvas. It is shown while either flag is set: the
// scene sets alwaysVisible, the panel sets visible for the rows that depend on the data type.
struct PanelRow {
    Engine::Ref<Engine::RectTransform> root;
    bool alwaysVisible = false;
    bool visible = true;

    bool IsShown() const { return alwaysVisible || visible; }
};

}  // namespace DataViz::Playground
