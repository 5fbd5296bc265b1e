#pragma once

#include <cstdint>

namespace DataViz::Visualization {

// The shape of a glyph made by the primitive factory.
enum class GlyphKind : std::int32_t {
    Cylinder = 0,
    Cube = 1,
    Sphere = 2,
};

}  // namespace DataViz::Visualization
