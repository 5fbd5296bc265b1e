#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The sorting layers canvases draw in: layer "Default" (id 0) is built in; layers added later draw
// above the earlier ones. Process-wide; reset with the other process statics.
class SortingLayer {
public:
    // The id of a new layer drawn above every present one (the present id when the name exists).
    static int Add(std::string_view name);
    // The layer's place in the drawing order (0 for "Default"); 0 for an unknown id.
    static int Value(int id);
    // -1 when there is no such layer.
    static int NameToId(std::string_view name);
};

}  // namespace Engine
