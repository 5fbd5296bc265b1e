#pragma once

#include "Engine/Math/Bounds.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

// The renderer of a 3D text label (WorldTextLabel adds it): the label's place among the renderers
// of its object. Its bounds are the world box of the drawn lines (each line's width, one line high),
// also while inactive; an empty text gives an empty box at the object's position. It has no
// material, so nothing that recolours materials touches the text, which is drawn in its label's
// colour (the draw walk draws the label). A walk that leaves 3D text out recognises it by its type.
class TextRenderer final : public Renderer {
public:
    static constexpr bool AllowMultiple = false;

    Bounds GetBounds() const override;
};

}  // namespace Engine
