/*
 * Holds the tag texts as compile-time views of string literals, so users of a tag share one
 * spelling and nothing needs constructing or freeing. Multi-word tags are joined with a hyphen.
 */
#pragma once

#include <string_view>

namespace DataViz {

// The tags data sets carry and visualization configurations require.
struct DataTags {
    static constexpr std::string_view Trees = "trees";
    static constexpr std::string_view Water = "water";
    static constexpr std::string_view Demographics = "demographics";
    static constexpr std::string_view FoodSecurity = "food-security";
    static constexpr std::string_view Climate = "climate";
    static constexpr std::string_view Deforestation = "deforestation";
    static constexpr std::string_view CitizenReporter = "citizen-reporter";
};

}  // namespace DataViz
