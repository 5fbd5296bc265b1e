#pragma once

// Declarations of the chart geometry's records and builders, for headers that only name them.
namespace DataViz::Visualization::Geometry {
class BarChartBuilder;
struct BarPrimitive;
class FunnelChartBuilder;
struct FunnelSegment;
class LineChartBuilder;
struct LineMark;
struct LineStrip;
class PictographBuilder;
struct PictographColumn;
struct PictographIcon;
class PieChartBuilder;
struct SlicePrimitive;
}  // namespace DataViz::Visualization::Geometry

namespace DataViz::Visualization::Views {
class ChartLayout;
}  // namespace DataViz::Visualization::Views
