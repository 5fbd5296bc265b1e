#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace DataViz::Visualization {

// The shape of a glyph made by the primitive factory.
enum class GlyphKind : std::int32_t {
    Cylinder = 0,
    Cube = 1,
    Sphere = 2,
};

// The member name ("Cube"); "" for a value that names no member.
std::string_view GlyphKindName(GlyphKind kind);
// The kind whose member name equals the text exactly (letter case included); none otherwise.
std::optional<GlyphKind> ParseGlyphKind(std::string_view name);

}  // namespace DataViz::Visualization
