#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace DataViz::Visualization {

// The shape of a glyph made by the primitive factory.
enum class GlyphKind : std::int32_t { Cylinder = 0, Cube = 1, Sphere = 2 };

// The member names in the order of the values, read both ways by EnumName and ParseEnum
// (DataViz/Core/EnumNames.h).
constexpr std::array<std::string_view, 3> EnumNamesOf(GlyphKind) { return {"Cylinder", "Cube", "Sphere"}; }

}  // namespace DataViz::Visualization
