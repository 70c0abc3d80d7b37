#pragma once
// 4x4 float matrix, column-major: m[column * 4 + row]. Points are column vectors,
// so (a * b) applies b first.
#include <iosfwd>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
            column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 identity, zero;

    // Rows and columns 0 to 3; an index out of range logs an error and reads element (0, 0).
    float& operator()(int row, int column);
    float operator()(int row, int column) const;
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::identity, Vector3::one); }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero, rotation, Vector3::one); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero, Quaternion::identity, scale); }
    // OpenGL-style clip space (z from -1 at near to 1 at far), looking down -z.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // A singular matrix has no inverse and gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    // Full projective transform, dividing by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(Vector3 vector) const;

    // Exact comparison, element by element.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

private:
    static int CheckedIndex(int row, int column);
};

inline constexpr Matrix4x4 Matrix4x4::identity{
    {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

inline float& Matrix4x4::operator()(int row, int column) { return m[CheckedIndex(row, column)]; }
inline float Matrix4x4::operator()(int row, int column) const { return m[CheckedIndex(row, column)]; }

// Four rows of "(a, b, c, d)" with five decimals.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
