#pragma once

#include <cstdint>

// Declarations of the host room's types, for headers that only name them.
namespace DataViz::Visualization {
class ChartFrame;
class ChartStyle;
class ChartVisualizationConfig;
class EnvironmentTargetRegistry;
enum class GlyphKind : std::int32_t;
class IEnvironmentTarget;
class IEnvironmentTargetRegistry;
class IVisualizationStage;
class MeshBuilder;
class PaletteUtility;
class PrimitiveFactory;
class VisualizationCompatibility;
class VisualizationConfig;
class VisualizationHost;
enum class VisualizationKind : std::int32_t;
class WorldSpaceUiFactory;
}  // namespace DataViz::Visualization

namespace DataViz::Visualization::Views {
class UnavailableVisualizationView;
class VisualizationBase;
template <typename T, typename Base = VisualizationBase>
class VisualizationBaseOf;
}  // namespace DataViz::Visualization::Views
