#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DataViz::Visualization {

// The kinds of visualization. The member names are also the control panel's option values and are
// read back from them, so they are spelled exactly.
enum class VisualizationKind : std::int32_t {
    Line = 0, Bar = 1, Pie = 2, Funnel = 3, Table = 4, Summary = 5, Environment = 6, Pictograph = 7
};

// The member names in the order of the values, read both ways by EnumName and ParseEnum
// (DataViz/Core/EnumNames.h).
constexpr std::array<std::string_view, 8> EnumNamesOf(VisualizationKind) {
    return {"Line", "Bar", "Pie", "Funnel", "Table", "Summary", "Environment", "Pictograph"};
}

// The member name ("Bar"); the number in decimal for a value that names no member.
std::string VisualizationKindName(VisualizationKind kind);
// The kind whose member name equals the text exactly (letter case included); none otherwise.
std::optional<VisualizationKind> ParseVisualizationKind(std::string_view name);

}  // namespace DataViz::Visualization
