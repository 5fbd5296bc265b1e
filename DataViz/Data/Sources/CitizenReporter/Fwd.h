#pragma once

// Declarations of the citizen-reports domain's types, for headers that only name them.
namespace DataViz::Data::Sources {
class CitizenReporterHook;
class CitizenReporterMapper;
struct CitizenSummaryDto;
}  // namespace DataViz::Data::Sources
