#pragma once

#include "Engine/UI/TextLabel.h"

namespace Engine {

// A text label drawn by its canvas; sizes in canvas pixels, the em is the font size.
class UiTextLabel final : public TextLabel {
public:
    float EmScale() const override { return 1.0f; }
};

}  // namespace Engine
