#pragma once

#include <array>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Math/Vector4.h"

namespace Engine {

// A 4x4 matrix acting on column vectors: p' = M * p, so A * B applies B first. Default: identity.
class Matrix4x4 {
public:
    constexpr Matrix4x4() : cells_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    // The four columns.
    Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3);

    static const Matrix4x4 Identity;
    static const Matrix4x4 Zero;

    // Translation, then rotation, then scale, as a transform applies them to a local point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);

    float operator()(int row, int column) const { return cells_[column * 4 + row]; }
    float& operator()(int row, int column) { return cells_[column * 4 + row]; }
    Vector4 GetColumn(int column) const;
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

}  // namespace Engine
