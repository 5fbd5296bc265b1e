#pragma once

// Declarations of the playground state's types, for headers that only name them.
namespace DataViz::Playground {
class IMenuPanel;
class VisualizationPlayground;
}  // namespace DataViz::Playground
