#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace DataViz::Data {

// How a series is summed up into one value (SeriesStats::Aggregate).
enum class AggregateMode : std::int32_t { First = 0, Latest = 1, Average = 2, Sum = 3, Min = 4, Max = 5 };

// The member names in the order of the values, read both ways by EnumName and ParseEnum
// (DataViz/Core/EnumNames.h).
constexpr std::array<std::string_view, 6> EnumNamesOf(AggregateMode) {
    return {"First", "Latest", "Average", "Sum", "Min", "Max"};
}

}  // namespace DataViz::Data
