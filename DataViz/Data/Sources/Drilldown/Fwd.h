#pragma once

// Declarations of the drill-down rules' types, for headers that only name them.
namespace DataViz::Data::Sources {
class DrilldownDimensions;
class DrilldownQuery;
}  // namespace DataViz::Data::Sources
