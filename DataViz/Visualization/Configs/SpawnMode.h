#pragma once

#include <cstdint>

namespace DataViz::Visualization {

// How many instances an environment spawn volume creates per data point.
enum class SpawnMode : std::int32_t {
    OnePerPoint = 0,
    // The point's value times the configuration's multiplier, capped.
    ValueAsCount = 1,
};

}  // namespace DataViz::Visualization
