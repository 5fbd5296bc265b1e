/*
 * Blends, compares and prints colours channel by channel, alpha included; the clamped blend and
 * the lightening both go through LerpUnclamped.
 */
#include "Engine/Math/Color.h"

#include <cmath>

#include "Engine/Math/Mathf.h"

namespace Engine {

Color Color::Lightened(float fraction) const { return LerpUnclamped(*this, White, fraction); }

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

bool Color::Approximately(Color x, Color y, float tolerance) {
    // A NaN channel fails its comparison, so such a colour approximates nothing, itself included.
    return std::fabs(x.r - y.r) <= tolerance && std::fabs(x.g - y.g) <= tolerance &&
           std::fabs(x.b - y.b) <= tolerance && std::fabs(x.a - y.a) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace Engine
