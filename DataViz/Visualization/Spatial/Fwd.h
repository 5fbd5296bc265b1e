#pragma once

// Declarations of the environment targets, for headers that only name them.
namespace DataViz::Visualization::Spatial {
class EnvironmentTarget;
class SpawnVolume;
class WaterLevelTarget;
}  // namespace DataViz::Visualization::Spatial
