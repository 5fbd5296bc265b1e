#include "DataViz/Visualization/Host/GlyphKind.h"

#include "DataViz/Core/EnumNames.h"

namespace DataViz::Visualization {

namespace {

constexpr EnumNames<GlyphKind, 3> Names{{"Cylinder", "Cube", "Sphere"}};

}  // namespace

std::string_view GlyphKindName(GlyphKind kind) { return Names.Find(kind).value_or(std::string_view()); }

std::optional<GlyphKind> ParseGlyphKind(std::string_view name) { return Names.Parse(name); }

}  // namespace DataViz::Visualization
