#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace DataViz::Data {

// How a series is summed up into one value (SeriesStats::Aggregate).
enum class AggregateMode : std::int32_t {
    First = 0,
    Latest = 1,
    Average = 2,
    Sum = 3,
    Min = 4,
    Max = 5,
};

// The member name ("Latest"); "" for a value that names no member.
std::string_view AggregateModeName(AggregateMode mode);
// The mode whose member name equals the text exactly (letter case included); none otherwise.
std::optional<AggregateMode> ParseAggregateMode(std::string_view name);

}  // namespace DataViz::Data
