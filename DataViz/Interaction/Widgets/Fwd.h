#pragma once

// Declarations of the widgets' types, for headers that only name them.
namespace DataViz::Interaction {
class WorldSpaceDropdown;
class WorldSpaceDropdownWidget;
}  // namespace DataViz::Interaction
