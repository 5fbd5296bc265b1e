/*
 * Builds and inverts 4x4 transforms and applies them to vectors. Inverse, transpose and
 * determinant go through a glm copy and back, while the vector products read the cells directly.
 * The single-purpose factories pass neutral values to TRS, so its handling of unusable rotations
 * holds for them too.
 */
#include "Engine/Math/Matrix4x4.h"

#include <cmath>

#include <glm/glm.hpp>

namespace Engine {

namespace {

// glm indexes the column first and Matrix4x4 takes the row first. FromGlm makes the same swap, so
// both must change together or results come back transposed.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) g[c][r] = m(r, c);
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m(r, c) = g[c][r];
    return m;
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(Vector3 offset) { return TRS(offset, Quaternion::Identity, Vector3::One); }

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) { return TRS(Vector3::Zero, rotation, Vector3::One); }

Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::Zero, Quaternion::Identity, scale); }

Vector4 Matrix4x4::GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }

void Matrix4x4::SetColumn(int column, Vector4 value) {
    // Storage is column-major, so a column is four neighbouring floats: column 3 fills cells 12 to
    // 15.
    cells_[column * 4] = value.x;
    cells_[column * 4 + 1] = value.y;
    cells_[column * 4 + 2] = value.z;
    cells_[column * 4 + 3] = value.w;
}

Matrix4x4 Matrix4x4::Inverse() const {
    const glm::mat4 g = ToGlm(*this);
    const float determinant = glm::determinant(g);
    // The check precedes glm::inverse, which divides by the determinant. A NaN or infinite
    // determinant also gives Zero, so callers can compare the result with Zero to detect failure.
    if (determinant == 0.0f || !std::isfinite(determinant)) return Zero;
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::Transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

float Matrix4x4::Determinant() const { return glm::determinant(ToGlm(*this)); }

bool Matrix4x4::IsFinite() const {
    for (float v : cells_)
        if (!std::isfinite(v)) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 p = *this * Vector4(point, 1.0f);
    // With w = 2, (4, 6, 8) becomes (2, 3, 4). A w of 0 has no finite point to divide to, so x, y
    // and z are returned undivided.
    return p.w != 0.0f ? p.XYZ() / p.w : p.XYZ();
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * point.x + m(0, 1) * point.y + m(0, 2) * point.z + m(0, 3),
            m(1, 0) * point.x + m(1, 1) * point.y + m(1, 2) * point.z + m(1, 3),
            m(2, 0) * point.x + m(2, 1) * point.y + m(2, 2) * point.z + m(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    // Equals the full product with w = 0, which cancels the translation column. Scale still
    // applies, so a unit vector may not stay unit length.
    const Matrix4x4& m = *this;
    return {m(0, 0) * vector.x + m(0, 1) * vector.y + m(0, 2) * vector.z,
            m(1, 0) * vector.x + m(1, 1) * vector.y + m(1, 2) * vector.z,
            m(2, 0) * vector.x + m(2, 1) * vector.y + m(2, 2) * vector.z};
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    const auto row = [&m, v](int r) { return m(r, 0) * v.x + m(r, 1) * v.y + m(r, 2) * v.z + m(r, 3) * v.w; };
    return {row(0), row(1), row(2), row(3)};
}

}  // namespace Engine
