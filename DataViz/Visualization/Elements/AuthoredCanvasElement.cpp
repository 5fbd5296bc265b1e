/*
 * Reads the size from the canvas on each call, so a resize shows at once. The floor of 1 applies
 * to the canvas only; the defaults are returned as given.
 */
#include "DataViz/Visualization/Elements/AuthoredCanvasElement.h"

#include <algorithm>

namespace DataViz::Visualization::Elements {

float AuthoredCanvasElement::AuthoredWidth() const {
    return canvas ? std::max(canvas->GetSize().x, 1.0f) : defaultWidth_;
}

float AuthoredCanvasElement::AuthoredHeight() const {
    return canvas ? std::max(canvas->GetSize().y, 1.0f) : defaultHeight_;
}

}  // namespace DataViz::Visualization::Elements
