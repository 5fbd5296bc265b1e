#include "DataViz/Visualization/Host/VisualizationKind.h"

#include <array>

namespace DataViz::Visualization {

namespace {

// In the order of the values.
constexpr std::array<std::string_view, 8> Names = {"Line", "Bar", "Pie", "Funnel", "Table", "Summary", "Environment", "Pictograph"};

}  // namespace

std::string VisualizationKindName(VisualizationKind kind) {
    const auto value = static_cast<std::int32_t>(kind);
    if (value < 0 || static_cast<std::size_t>(value) >= Names.size()) return std::to_string(value);
    return std::string(Names[static_cast<std::size_t>(value)]);
}

std::optional<VisualizationKind> ParseVisualizationKind(std::string_view name) {
    for (std::size_t index = 0; index < Names.size(); ++index)
        if (Names[index] == name) return static_cast<VisualizationKind>(index);
    return std::nullopt;
}

}  // namespace DataViz::Visualization
