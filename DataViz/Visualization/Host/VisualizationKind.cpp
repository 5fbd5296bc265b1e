#include "DataViz/Visualization/Host/VisualizationKind.h"

#include "DataViz/Core/EnumNames.h"

namespace DataViz::Visualization {

std::string VisualizationKindName(VisualizationKind kind) {
    const auto name = EnumName(kind);
    return name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(kind));
}

std::optional<VisualizationKind> ParseVisualizationKind(std::string_view name) { return ParseEnum<VisualizationKind>(name); }

}  // namespace DataViz::Visualization
