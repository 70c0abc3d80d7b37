/*
 * Builds, combines and applies 4x4 transforms over a flat array stored column by column. Access by
 * row and column goes through CheckedIndex, while the products, transpose and comparison index the
 * array directly with loop bounds that cannot leave it. The determinant and the inverse share one
 * set of 2x2 minors, so the inverse gets its determinant almost for free. The three Multiply
 * functions for points and vectors all use the matrix-vector product and differ in the w they feed
 * in and what they do with the w that comes out.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/MathText.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace engine {

int Matrix4x4::CheckedIndex(int row, int column) {
    // Row and column are tested separately because a bad pair can still give an index inside the
    // array: row 5, column 0 would silently read row 1 of column 1.
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        Log::Error(StrCat("Matrix4x4 index (", row, ", ", column, ") is out of range: rows and columns are 0 to 3."));
        return 0;
    }
    return column * 4 + row;
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const Matrix4x4& a = *this;
    return {a(0, index), a(1, index), a(2, index), a(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    const Matrix4x4& a = *this;
    return {a(index, 0), a(index, 1), a(index, 2), a(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    Matrix4x4& a = *this;
    a(0, index) = column.x;
    a(1, index) = column.y;
    a(2, index) = column.z;
    a(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    Matrix4x4& a = *this;
    a(index, 0) = row.x;
    a(index, 1) = row.y;
    a(index, 2) = row.z;
    a(index, 3) = row.w;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The columns of the rotation are the rotated axes.
    Vector3 x = rotation * Vector3::right * scale.x;
    Vector3 y = rotation * Vector3::up * scale.y;
    Vector3 z = rotation * Vector3::forward * scale.z;
    // Each brace is a column, not a row. Scaling the rotated axes gives R * S, and the position in
    // the last column is added after both.
    return {{x.x, x.y, x.z, 0.0f},
            {y.x, y.y, y.z, 0.0f},
            {z.x, z.y, z.z, 0.0f},
            {position.x, position.y, position.z, 1.0f}};
}

// The angle is vertical, as aspect divides only the x scale. Aspect must not be 0 and the two
// planes must differ. With near 1 and far 3 the depth terms are -2 and -3: z = -1 gives -1 / 1 =
// -1, and z = -3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 result;
    result(0, 0) = cotangent / aspect;
    result(1, 1) = cotangent;
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = 2.0f * zNear * zFar / depth;
    // Puts -z into w, so the later division shrinks distant points. Element (3, 3) stays 0 from
    // the default constructor.
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Starting from identity keeps w at 1, so no perspective division is needed. For left 0 and
    // right 800, x = 800 maps to 800 * 0.0025 - 1 = 1. Opposite bounds must differ.
    Matrix4x4 result = identity;
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result.m[row * 4 + column] = m[column * 4 + row];
    }
    return result;
}

namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse.
struct Minors {
    // s comes from rows 0 and 1, c from rows 2 and 3. Both are ordered by column pair: 01, 02, 03,
    // 12, 13, 23. So s[i] and c[5 - i] cover complementary columns, which the determinant relies
    // on.
    float s[6];
    float c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors k;
    k.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    k.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    k.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    k.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    k.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    k.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    k.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    k.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    k.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    k.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    k.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    k.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return k;
}

float Determinant(const Minors& k) {
    // Laplace expansion along the top two rows. For a diagonal of 2, 3, 4, 1 only s[0] * c[5] = 6
    // * 4 = 24 remains.
    return k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] + k.s[5] * k.c[0];
}

}  // namespace

float Matrix4x4::determinant() const { return Determinant(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    Minors k = ComputeMinors(a);
    float det = Determinant(k);
    // Only an exact zero counts as singular; a tiny determinant is still inverted. The finite test
    // catches NaN and overflow in the products.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    float d = 1.0f / det;
    const float* s = k.s;
    const float* c = k.c;
    Matrix4x4 r;
    // The transposed cofactors over the determinant. The first two columns use the bottom minors
    // c, the last two the top minors s. For the diagonal 2, 3, 4, 1 this element is 3 * 4 / 24 =
    // 0.5.
    r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * d;
    r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * d;
    r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * d;
    r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * d;
    r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * d;
    r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * d;
    r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * d;
    r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * d;
    r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * d;
    r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * d;
    r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * d;
    r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * d;
    r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * d;
    r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * d;
    r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * d;
    r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * d;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b, summed into a separate result so that either operand may
            // be reused by the caller.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    Vector4 p = *this * Vector4{point.x, point.y, point.z, 1.0f};
    // w must not be 0 here; under Perspective it is 0 for points with z = 0, in the plane of the
    // eye.
    float inverseW = 1.0f / p.w;
    return {p.x * inverseW, p.y * inverseW, p.z * inverseW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    // For a matrix from TRS the resulting w is 1, so dropping it gives the same point as
    // MultiplyPoint without the division.
    Vector4 p = *this * Vector4{point.x, point.y, point.z, 1.0f};
    return {p.x, p.y, p.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    // A w of 0 cancels the translation column.
    Vector4 p = *this * Vector4{vector.x, vector.y, vector.z, 0.0f};
    return {p.x, p.y, p.z};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // Float comparison: 0 equals -0, and a matrix holding NaN does not equal even itself.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row) {
        Vector4 r = matrix.GetRow(row);
        out << FormatFloats("", {r.x, r.y, r.z, r.w}, 5) << (row < 3 ? "\n" : "");
    }
    return out;
}

}  // namespace engine
