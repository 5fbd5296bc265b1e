#include "DataViz/Data/AggregateMode.h"

#include "DataViz/Core/EnumNames.h"

namespace DataViz::Data {

namespace {

constexpr EnumNames<AggregateMode, 6> Names{{"First", "Latest", "Average", "Sum", "Min", "Max"}};

}  // namespace

std::string_view AggregateModeName(AggregateMode mode) { return Names.Find(mode).value_or(std::string_view()); }

std::optional<AggregateMode> ParseAggregateMode(std::string_view name) { return Names.Parse(name); }

}  // namespace DataViz::Data
