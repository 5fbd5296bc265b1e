#pragma once

#include <limits>

namespace Engine {

// Scalar helpers shared by the math types and the application.
class Mathf {
public:
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    // The smallest positive (subnormal) float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // t is clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon). False when either is NaN, and for two
    // equal infinities (their difference is NaN).
    static bool Approximately(float a, float b);
    // Moves current toward target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);

    // t wrapped into [0, length); length must be positive.
    static float Repeat(float t, float length);
    // The shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // An angle in degrees wrapped into [0, 360).
    static float NormalizeAngle(float degrees);

    static bool IsFinite(double value);

    // Nearest integer value, a half going to the even neighbour, whatever the floating-point
    // rounding mode. NaN and infinities are returned unchanged.
    static double RoundHalfEven(double value);
    // Whole-number conversions guarded against non-finite input and overflow: NaN gives 0,
    // +infinity and values above the int range give INT_MAX, -infinity and values below give
    // INT_MIN.
    static int RoundToInt(double value);  // a half to the even neighbour
    static int FloorToInt(double value);
    static int CeilToInt(double value);
    // Truncation toward zero, with the same guards.
    static int ToIntClamped(double value);
};

}  // namespace Engine
