/*
 * A small value type for colours with four float channels, named constants and channel-wise
 * arithmetic. Nothing clamps the channels, so sums and scaled colours may leave the 0 to 1 range,
 * and the operators treat alpha like the other three.
 */
#pragma once

#include <ostream>

namespace Engine {

// Linear RGBA in floats, normally each in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0-255 channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // The float divisor avoids integer division, which would turn 128 into 0 instead of about
        // 0.502. Values outside 0 to 255 are not clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Color White;
    static const Color Black;
    static const Color Clear;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Gray;

    // Every channel, alpha included, moved toward 1 by fraction: c + (1 - c) * fraction.
    Color Lightened(float fraction) const;
    // Same colour, another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t is clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t);
    // A t outside 0 to 1 extrapolates: from 0.2 to 0.4 with t = 2 gives 0.6.
    static Color LerpUnclamped(Color from, Color to, float t);
    // Every channel within tolerance.
    static bool Approximately(Color x, Color y, float tolerance = 1e-5f);

    // Exact comparison of each channel; Approximately is the one that allows for rounding.
    friend constexpr bool operator==(Color x, Color y) = default;
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha as well, so halving an opaque colour leaves it with alpha 0.5; WithAlpha can put
// the old alpha back.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};

std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace Engine
