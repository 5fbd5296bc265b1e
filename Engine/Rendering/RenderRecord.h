#pragma once

#include "Engine/Rendering/DrawList.h"

namespace Engine {

class Camera;
class Scene;

// The walk of a scene, as one camera sees it, into the items the desktop renderer draws:
//   1. opaque meshes and lines, in hierarchy order;
//   2. translucent ones (alpha below 1), farthest first by the centre of their bounds, ties in
//      hierarchy order.
// Only enabled renderers on active objects whose layer the camera's culling mask holds are drawn.
// A renderer without a material, a material on the error shader and a mesh without triangles draw
// nothing. Colours are the renderers' draw colours: their overrides over their materials'; a line's
// colours are its own times that.
//
// Pure: it reads the scene and changes nothing, so tests check what would be drawn.
class RenderRecord {
public:
    static DrawList Collect(const Scene& scene, const Camera& camera);
    // The same into list, whose storage is reused from frame to frame.
    static void Collect(const Scene& scene, const Camera& camera, DrawList& list);
};

}  // namespace Engine
