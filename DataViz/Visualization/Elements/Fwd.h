#pragma once

// Declarations of the authored elements, for headers that only name them.
namespace DataViz::Visualization::Elements {
class AuthoredCanvasElement;
class DrilldownModeElement;
class ScrollWiring;
class SummaryCardElement;
class SummaryContentElement;
class TableCellElement;
class TableContentElement;
class TableRowElement;
class TemplateInstance;
class VizHeaderElement;
}  // namespace DataViz::Visualization::Elements
