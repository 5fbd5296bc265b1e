/*
 * Holds the parts of the 4D vector that need the maths library, Mathf or the full Vector3 type.
 * The remaining arithmetic is inline in the header.
 */
#include "Engine/Math/Vector4.h"

#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

Vector4::Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

bool Vector4::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Vector3 Vector4::XYZ() const { return {x, y, z}; }

// Indexes 0 to 2 give x, y and z; any other index gives w.
float& Vector4::operator[](int index) { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }

float Vector4::operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

}  // namespace Engine
