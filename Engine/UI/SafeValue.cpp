/*
 * Replaces unusable numbers with 0 and logs a warning naming the owner, at most once for each flag
 * the caller keeps.
 */
#include "Engine/UI/SafeValue.h"

#include <cmath>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Platform/Log.h"

namespace Engine {

namespace {

float Warned(const Object& owner, bool& warned, std::string_view what, const char* problem) {
    // The flag silences only the log; later bad values still become 0.
    if (!warned) {
        warned = true;
        Log::Warning("'" + owner.GetName() + "': " + std::string(what) + " " + problem + "; it was treated as 0.", &owner);
    }
    return 0.0f;
}

}  // namespace

float SafeValue::Finite(float value, const Object& owner, bool& warned, std::string_view what) {
    return std::isfinite(value) ? value : Warned(owner, warned, what, "is not a finite number");
}

float SafeValue::Size(float value, const Object& owner, bool& warned, std::string_view what) {
    // Tested before the sign because NaN is not below 0 and would otherwise be returned.
    if (!std::isfinite(value)) return Warned(owner, warned, what, "is not a finite number");
    return value < 0 ? Warned(owner, warned, what, "is negative") : value;
}

}  // namespace Engine
