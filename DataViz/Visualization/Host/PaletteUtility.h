#pragma once

#include <array>

#include "Engine/Math/Color.h"

namespace DataViz::Visualization {

// The fixed categorical palette every chart colours its series, points and slices from.
class PaletteUtility {
public:
    static constexpr std::array<Engine::Color, 10> Default{{
        {0.306f, 0.475f, 0.655f, 1.0f},  // #4E79A7
        {0.949f, 0.557f, 0.169f, 1.0f},  // #F28E2B
        {0.882f, 0.341f, 0.349f, 1.0f},  // #E15759
        {0.463f, 0.718f, 0.698f, 1.0f},  // #76B7B2
        {0.349f, 0.631f, 0.310f, 1.0f},  // #59A14F
        {0.929f, 0.788f, 0.282f, 1.0f},  // #EDC948
        {0.690f, 0.478f, 0.631f, 1.0f},  // #B07AA1
        {1.000f, 0.616f, 0.655f, 1.0f},  // #FF9DA7
        {0.612f, 0.459f, 0.373f, 1.0f},  // #9C755F
        {0.729f, 0.690f, 0.675f, 1.0f},  // #BAB0AC
    }};

    // Colour |index| mod 10, for any index (the most negative one included).
    static Engine::Color ColorAt(int index);
};

}  // namespace DataViz::Visualization
