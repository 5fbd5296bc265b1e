#pragma once

// Declarations of the views, for headers that only name them (the view bases are in
// DataViz/Visualization/Host/Fwd.h).
namespace DataViz::Visualization::Views {
class BarChartView;
class ChartPlotBase;
template <typename T>
class ChartViewBase;
class EnvironmentView;
class FunnelChartView;
class LineChartView;
class PictographView;
class PieChartView;
class SummaryView;
struct TableColumn;
class TableColumns;
class TableLayout;
class TableView;
}  // namespace DataViz::Visualization::Views
