#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/RectTransform.h"

namespace DataViz::Visualization::Elements {

// An authored element on a world-space canvas. It builds nothing itself; whoever places a clone
// scales it from its authored pixels to metres.
class AuthoredCanvasElement : public Engine::Component {
public:
    // Authored: its size is the element's size in pixels.
    Engine::Ref<Engine::RectTransform> canvas;

    // The canvas's size in pixels, at least 1; the element's defaults without a canvas.
    float AuthoredWidth() const;
    float AuthoredHeight() const;

protected:
    AuthoredCanvasElement(float defaultWidth, float defaultHeight)
        : defaultWidth_(defaultWidth), defaultHeight_(defaultHeight) {}

private:
    float defaultWidth_;
    float defaultHeight_;
};

}  // namespace DataViz::Visualization::Elements
