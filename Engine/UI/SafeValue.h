#pragma once

#include <cmath>
#include <string_view>

namespace Engine {

class Object;

// Bad numbers from authored values or callers: a value that is not finite (or a negative size) is
// treated as 0, one beyond Limit either way as that limit, and the owner warns once (its warned
// flag); so a layout never goes non-finite, however its values combine, and a log is not flooded
// frame after frame.
class SafeValue {
public:
    // Far beyond any rectangle or font size drawn, and small enough that products of two such
    // values, and sums of many, stay finite.
    static constexpr float Limit = 1e12f;

    // 0 for a value that is not finite; within [-Limit, Limit]. A value within the limits, as
    // nearly every one is, is taken as it is without a call.
    static float Finite(float value, const Object& owner, bool& warned, std::string_view what) {
        return std::fabs(value) <= Limit ? value : OutOfLimits(value, owner, warned, what);
    }
    // 0 for a value that is negative or not finite; at most Limit.
    static float Size(float value, const Object& owner, bool& warned, std::string_view what) {
        return value >= 0 && value <= Limit ? value : BadSize(value, owner, warned, what);
    }
    // A value computed from safe ones, brought within [-Limit, Limit] without a word (NaN as 0).
    static float Bounded(double value);

private:
    static float OutOfLimits(float value, const Object& owner, bool& warned, std::string_view what);
    static float BadSize(float value, const Object& owner, bool& warned, std::string_view what);
};

}  // namespace Engine
