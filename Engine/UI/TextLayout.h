#pragma once

#include <vector>

#include "Engine/Math/Vector2.h"
#include "Engine/Text/ShapedText.h"

namespace Engine {

class Font;

// A text label as it is drawn: what the renderer reads.
struct TextLayout {
    const Font* font = nullptr;
    // Shaped at the em of fontSize (see TextLabel::EmScale), wrapped at the rectangle's width when
    // the label wraps, cut to what is shown when it overflows with an ellipsis.
    ShapedText shaped;
    // For each shaped line, the left end of its baseline in the label's local space (its rectangle's
    // units), after alignment and margins.
    std::vector<Vector2> lineOrigins;
    // The font size drawn: the label's, or the fitted one when it sizes itself.
    float fontSize = 0;
    // Lines or characters were cut and an ellipsis stands at the end.
    bool truncated = false;
};

}  // namespace Engine
