#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Declarations of what every domain shares, for headers that only name them.
namespace DataViz::Data::Sources {
class ApiIds;
class ApiQuery;
class DrilldownDimension;
enum class DrilldownStrategy : std::int32_t;
struct FilterOptions;
class HookPeriodChoices;
class IApiHook;
class SummaryHook;
class SummaryMapping;

// (id, label): one data set of a domain the user can pick.
using AspectEntry = std::pair<std::string, std::string>;
// (label, value): one entry of a choice list; the value "" means all (no filter).
using ChoiceEntry = std::pair<std::string, std::string>;
}  // namespace DataViz::Data::Sources
