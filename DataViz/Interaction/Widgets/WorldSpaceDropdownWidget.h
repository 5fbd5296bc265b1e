#pragma once

#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Dropdown.h"

namespace DataViz::Interaction {

// The control a WorldSpaceDropdown drives: a left click or a submit opens or closes its list, and
// opening it closes every other dropdown's list. The rest is the plain dropdown's.
class WorldSpaceDropdownWidget : public Engine::Dropdown {
public:
    // The dropdown that drives it.
    Engine::Ref<WorldSpaceDropdown> Owner;

    // Nothing while not active in the scene or not interactable.
    void ToggleOpen();

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnSubmit(Engine::BaseEventData& data) override;
};

}  // namespace DataViz::Interaction
