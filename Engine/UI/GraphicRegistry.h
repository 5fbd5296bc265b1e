#pragma once

#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class SceneObject;

// The graphics each canvas draws. A canvas keeps its list and walks its hierarchy again only after
// something told it that the list may have changed: a graphic or a nested canvas switched on or off
// (also by its object's activity, or its destruction), objects coming, leaving or moving under a
// rectangle of it, or a graphic moved to another parent.
class GraphicRegistry {
public:
    // The active, enabled graphics a canvas draws, in drawing order (so the index is the depth):
    // the hierarchy below the canvas in pre-order, without the parts under a nested canvas.
    static std::vector<Graphic*> GraphicsFor(const Canvas& canvas);
    // The same into graphics (replacing what it held), whose storage a caller keeps from frame to frame.
    static void GraphicsFor(const Canvas& canvas, std::vector<Graphic*>& graphics);
    // What the canvas that draws this object (the nearest enabled one at or above it) draws may have
    // changed.
    static void MarkChanged(const SceneObject& object);
    // A graphic moved in the hierarchy: the canvas that drew it and the one that draws it now.
    static void MarkMoved(const Graphic& graphic);

private:
    static void Collect(const SceneObject& object, const Canvas& canvas, std::vector<Graphic*>& graphics);
};

}  // namespace Engine
