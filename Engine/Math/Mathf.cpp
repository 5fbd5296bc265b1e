/*
 * Stateless scalar helpers that interpolate, wrap angles and turn doubles into ints. The angle
 * functions go through Repeat, so its wrapping rule decides what they return at the edges. The
 * rounding functions do their rounding in double and then hand the result to ToIntClamped, where
 * NaN and overflow are dealt with before the cast.
 */
#include "Engine/Math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

// NaN fails both comparisons and is returned as it came.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

bool Mathf::Approximately(float a, float b) {
    // The relative part rules for ordinary sizes: around 1000 the tolerance is 0.001. Near zero it
    // vanishes, and the Epsilon term keeps 0 and 0 equal under the strict comparison.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Testing the distance first makes the last step land exactly on target: 9 toward 10 by 3
    // gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Mathf::Repeat(float t, float length) {
    // The clamp catches a result of exactly length from float rounding of tiny negative t.
    const float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which becomes
    // -20 below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::NormalizeAngle(float degrees) { return Repeat(degrees, 360.0f); }

bool Mathf::IsFinite(double value) { return std::isfinite(value); }

double Mathf::RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double fraction = value - lower;  // exact for every finite double
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1.0;
    // Exactly half way, the even neighbour wins: 2.5 gives 2, 3.5 gives 4, and -2.5 has lower -3,
    // so it gives -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int Mathf::ToIntClamped(double value) {
    if (std::isnan(value)) return 0;
    // INT_MAX + 1 is exact as a double; anything at or above it overflows.
    if (value >= 2147483648.0) return INT_MAX;
    // Values between INT_MIN - 1 and INT_MIN still truncate to INT_MIN, so the cast can take them.
    // Casting anything further out would be undefined behaviour.
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);
}

int Mathf::RoundToInt(double value) { return ToIntClamped(RoundHalfEven(value)); }

int Mathf::FloorToInt(double value) { return ToIntClamped(std::floor(value)); }

int Mathf::CeilToInt(double value) { return ToIntClamped(std::ceil(value)); }

}  // namespace Engine
