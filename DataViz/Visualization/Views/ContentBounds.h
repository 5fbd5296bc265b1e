#pragma once

#include "Engine/Math/Bounds.h"

namespace Engine {
class Transform;
}

namespace DataViz::Visualization::Views {

// How much room what a view (or any content) built takes, for fitting it into a frame: the boxes of
// its renderers and colliders and the corners of its UI rectangles, each point taken straight into
// the space asked for, so a turned frame does not inflate the box. Resize bars, the drill-down
// handle, headers, the chart style, inactive view templates, a scroll view's content (only its
// viewport counts) and the stage's placeholder never count (IsHandle).
class ContentBounds {
public:
    // A box whose size has a squared length below this counts as nothing.
    static constexpr float MinSquaredSize = 1e-4f;
    static constexpr float MinPlotSide = 0.05f;

    // Whether t is left out of every measurement; true for none.
    static bool IsHandle(const Engine::Transform* t);

    // Everything below root (its own object included, inactive objects included) that IsHandle
    // keeps: renderers (3D text by its drawn lines, line renderers never), colliders (not those of
    // text labels), UI rectangles (not those of 3D text labels, which count by their lines). The
    // world layout is brought up to date first. False, and an empty box at the origin, for none or
    // nothing measurable.
    static bool TryMeasureWorld(const Engine::Transform* root, Engine::Bounds& bounds);
    // The same, in space's local coordinates.
    static bool TryMeasureLocal(const Engine::Transform* root, const Engine::Transform& space, Engine::Bounds& bounds);
    // A chart's plot box in its own space, for a view bound with a chart configuration (bar, line,
    // pie, funnel, and the unavailable view in their place): labels and legends outside it never
    // change how a chart fills its frame. Each side at least MinPlotSide.
    static bool TryGetPlotBox(const Engine::Transform& content, Engine::Bounds& bounds);
    // The plot box, or else the content measured in its own space.
    static bool TryGetFitLocalBounds(const Engine::Transform& content, Engine::Bounds& bounds);
    // Only what is active below root, every renderer, collider and UI rectangle that IsHandle keeps,
    // in space's local coordinates.
    static bool TryMeasureActiveLocal(const Engine::Transform* root, const Engine::Transform& space,
                                      Engine::Bounds& bounds);
};

}  // namespace DataViz::Visualization::Views
