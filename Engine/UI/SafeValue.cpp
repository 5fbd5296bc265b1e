#include "Engine/UI/SafeValue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Platform/Log.h"

namespace Engine {

namespace {

float Warned(const Object& owner, bool& warned, std::string_view what, const char* problem, float instead) {
    if (!warned) {
        warned = true;
        const char* treated = instead == 0 ? "0" : instead > 0 ? "the largest value allowed" : "the smallest value allowed";
        Log::Warning("'" + owner.GetName() + "': " + std::string(what) + " " + problem + "; it was treated as " + treated + ".",
                     &owner);
    }
    return instead;
}

float Limited(float value, const Object& owner, bool& warned, std::string_view what) {
    if (value > SafeValue::Limit) return Warned(owner, warned, what, "is too large", SafeValue::Limit);
    if (value < -SafeValue::Limit) return Warned(owner, warned, what, "is too large", -SafeValue::Limit);
    return value;
}

}  // namespace

float SafeValue::OutOfLimits(float value, const Object& owner, bool& warned, std::string_view what) {
    if (!std::isfinite(value)) return Warned(owner, warned, what, "is not a finite number", 0.0f);
    return Limited(value, owner, warned, what);
}

float SafeValue::BadSize(float value, const Object& owner, bool& warned, std::string_view what) {
    if (!std::isfinite(value)) return Warned(owner, warned, what, "is not a finite number", 0.0f);
    return value < 0 ? Warned(owner, warned, what, "is negative", 0.0f) : Limited(value, owner, warned, what);
}

float SafeValue::Bounded(double value) {
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -static_cast<double>(Limit), static_cast<double>(Limit)));
}

}  // namespace Engine
