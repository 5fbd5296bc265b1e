#pragma once

#include "Engine/Rendering/DrawList.h"

namespace Engine {

class Camera;
class Scene;

// The walk of a scene, as one camera sees it, into the items the desktop renderer draws:
//   1. opaque meshes and lines, in hierarchy order;
//   2. translucent ones (alpha below 1) and 3D text labels, farthest first by the centre of their
//      bounds (a label by its origin), ties in hierarchy order;
//   3. canvases by sorting layer and order, ties in hierarchy order, each drawing its images and
//      labels in its own drawing order (a nested canvas sorts on its own). A canvas of no size draws
//      nothing. Every canvas is drawn where it stands in the world.
// Only enabled components on active objects whose layer the camera's culling mask holds are drawn.
// A renderer without a material, a material on the error shader and a mesh without triangles draw
// nothing. Colours are the renderers' draw colours: their overrides over their materials'; a line's
// colours are its own times that. A graphic on a canvas is drawn in its colour times the drawn tint
// of the enabled selectable it is the target graphic of (Selectable::DrawnTint); an image shows its
// sprite's rectangle of the sprite's texture. Text is drawn as the label's layout shaped and placed
// it, each glyph at its own size.
//
// Pure: it reads the scene and changes nothing (but the record each selectable keeps of the tint it
// shows, so that a change fades), so tests check what would be drawn. What it finds in
// the hierarchy it keeps (for the calling thread) until the hierarchy or the enabled renderers, mesh
// filters, 3D labels or canvases change: a frame in which none of them did reads only what it draws.
class RenderRecord {
public:
    static DrawList Collect(const Scene& scene, const Camera& camera);
    // The same into list, whose storage is reused from frame to frame: while the scene stays the
    // same, this allocates nothing.
    static void Collect(const Scene& scene, const Camera& camera, DrawList& list);
};

}  // namespace Engine
