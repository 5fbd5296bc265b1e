#pragma once

#include <vector>

namespace Engine {

class Canvas;
class Graphic;

// The graphics each canvas draws.
class GraphicRegistry {
public:
    // The active, enabled graphics a canvas draws, in drawing order (so the index is the depth):
    // the hierarchy below the canvas in pre-order, without the parts under a nested canvas.
    static std::vector<Graphic*> GraphicsFor(const Canvas& canvas);
    // The same into graphics (replacing what it held), whose storage a caller keeps from frame to frame.
    static void GraphicsFor(const Canvas& canvas, std::vector<Graphic*>& graphics);
};

}  // namespace Engine
