#include "DataViz/Visualization/Host/VisualizationKind.h"

#include "DataViz/Core/EnumNames.h"

namespace DataViz::Visualization {

namespace {

constexpr EnumNames<VisualizationKind, 8> Names{
    {"Line", "Bar", "Pie", "Funnel", "Table", "Summary", "Environment", "Pictograph"}};

}  // namespace

std::string VisualizationKindName(VisualizationKind kind) {
    const auto name = Names.Find(kind);
    return name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(kind));
}

std::optional<VisualizationKind> ParseVisualizationKind(std::string_view name) { return Names.Parse(name); }

}  // namespace DataViz::Visualization
