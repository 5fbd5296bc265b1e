#pragma once

#include <string_view>

namespace DataViz {

// The ids of the scene features that visualizations may require.
struct SceneCapabilityIds {
    static constexpr std::string_view Water = "water";
    static constexpr std::string_view ForestSpawn = "forestSpawn";
};

}  // namespace DataViz
