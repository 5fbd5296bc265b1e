#pragma once

#include "Engine/UI/TextLabel.h"
#include "Engine/UI/TextRenderer.h"

namespace Engine {

// A text label standing in the 3D scene on its own (no canvas draws it): its rectangle is the text
// container in its local units, and its em is font size x 0.1 of them. Its object carries the text
// renderer that stands for what it draws among the renderers.
class WorldTextLabel final : public TextLabel {
public:
    using RequiredComponents = ComponentList<RectTransform, TextRenderer>;
    static constexpr float UnitsPerPoint = 0.1f;
    // This declaration hides any of its bases': a list declared on Graphic or TextLabel must be
    // named here as well.
    using EnabledLists = ComponentList<WorldTextLabel>;

    float EmScale() const override { return UnitsPerPoint; }
    bool DrawsOnCanvas() const override { return false; }
};

}  // namespace Engine
