#pragma once

// Declarations of the selection's types, for headers that only name them.
namespace DataViz::Interaction {
class DataElementView;
class DesktopSelectFallback;
}  // namespace DataViz::Interaction
