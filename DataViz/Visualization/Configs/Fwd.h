#pragma once

#include <cstdint>

// Declarations of the configurations of the eight kinds, for headers that only name them.
namespace DataViz::Visualization {
class BarChartConfig;
class EnvironmentConfig;
class FunnelChartConfig;
class LineChartConfig;
class PictographConfig;
class PieChartConfig;
enum class SpawnMode : std::int32_t;
class SummaryConfig;
class TableConfig;
}  // namespace DataViz::Visualization
