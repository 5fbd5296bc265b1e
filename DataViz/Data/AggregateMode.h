/*
 * Fixes each mode's number explicitly, so reordering the names does not change their values.
 */
#pragma once

#include <cstdint>

namespace DataViz::Data {

enum class AggregateMode : std::int32_t {
    First = 0,
    Latest = 1,
    Average = 2,
    Sum = 3,
    Min = 4,
    Max = 5,
};

}  // namespace DataViz::Data
