#pragma once

#include <array>
#include <cmath>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Math/Vector4.h"

namespace Engine {

// A 4x4 matrix acting on column vectors: p' = M * p, so A * B applies B first. Default: identity.
class Matrix4x4 {
public:
    constexpr Matrix4x4() : cells_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    // The four columns.
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : cells_{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
                 column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 Identity;
    static const Matrix4x4 Zero;

    // Translation, then rotation, then scale, as a transform applies them to a local point: T * R * S.
    // The rotation need not be of unit length; a zero or non-finite one counts as none.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);

    float operator()(int row, int column) const { return cells_[column * 4 + row]; }
    float& operator()(int row, int column) { return cells_[column * 4 + row]; }
    Vector4 GetColumn(int column) const {
        return {cells_[column * 4], cells_[column * 4 + 1], cells_[column * 4 + 2], cells_[column * 4 + 3]};
    }
    Vector4 GetRow(int row) const;
    void SetColumn(int column, Vector4 value);

    // A singular matrix has no inverse and gives Zero.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    bool IsFinite() const;

    // The full projective transform of a point (divided by the resulting w).
    Vector3 MultiplyPoint(Vector3 point) const;
    // An affine transform of a point (the bottom row is taken as 0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // A direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;

private:
    struct ZeroTag {};
    constexpr explicit Matrix4x4(ZeroTag) : cells_{} {}

    std::array<float, 16> cells_;  // column-major
};

inline const Matrix4x4 Matrix4x4::Identity{};
inline const Matrix4x4 Matrix4x4::Zero{ZeroTag{}};

// TRS and the product are here, inline, since a transform chain runs them once per level whenever
// something above it moves.

inline Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotation of rotation / |rotation| without a square root: every product of two of its
    // components is divided by its squared length instead.
    float lengthSquared = Quaternion::Dot(rotation, rotation);
    if (!(lengthSquared > 1e-24f) || !std::isfinite(lengthSquared)) {
        rotation = {0.0f, 0.0f, 0.0f, 1.0f};
        lengthSquared = 1.0f;
    }
    const float s = 2.0f / lengthSquared;
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x * s, yy = y * y * s, zz = z * z * s;
    const float xy = x * y * s, xz = x * z * s, yz = y * z * s;
    const float wx = w * x * s, wy = w * y * s, wz = w * z * s;
    return {Vector4((1.0f - yy - zz) * scale.x, (xy + wz) * scale.x, (xz - wy) * scale.x, 0.0f),
            Vector4((xy - wz) * scale.y, (1.0f - xx - zz) * scale.y, (yz + wx) * scale.y, 0.0f),
            Vector4((xz + wy) * scale.z, (yz - wx) * scale.z, (1.0f - xx - yy) * scale.z, 0.0f),
            Vector4(position.x, position.y, position.z, 1.0f)};
}

inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Each column of the product is a's columns weighted by that column of b, four rows at a time,
    // summed in pairs to keep the chain of additions short.
    Matrix4x4 product(Matrix4x4::ZeroTag{});
    const float* x = a.cells_.data();
    for (int c = 0; c < 4; ++c) {
        const float* weights = &b.cells_[c * 4];
        float* column = &product.cells_[c * 4];
        for (int r = 0; r < 4; ++r)
            column[r] = (x[r] * weights[0] + x[4 + r] * weights[1]) + (x[8 + r] * weights[2] + x[12 + r] * weights[3]);
    }
    return product;
}

}  // namespace Engine
