#pragma once

// Declarations of the widgets' types, for headers that only name them.
namespace DataViz::Interaction {
class ToggleCheckmark;
class WorldSpaceDropdown;
class WorldSpaceDropdownWidget;
}  // namespace DataViz::Interaction
