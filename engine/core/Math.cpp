/*
 * Builds and combines the 4x4 transforms declared in the header. Matrices multiply column vectors,
 * so in a product the right-hand factor acts on the point first. The builders start from the
 * identity a default Mat4 holds and write only the entries that differ. TRS composes scale,
 * rotation and translation directly, and Inverse undoes such a transform, for instance to take a
 * point back into local space.
 */
#include "engine/core/Math.h"

namespace eng {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

// Each axis gets its own matrix, and the product applies z first. The order matters: with (0, 90,
// 90) the point (1, 0, 0) turns about z to (0, 1, 0), which the y turn leaves alone; y first would
// have ended at (0, 0, -1).
Mat4 Mat4::RotateEuler(Vec3 d) {
    float cx = std::cos(d.x * Deg2Rad), sx = std::sin(d.x * Deg2Rad);
    float cy = std::cos(d.y * Deg2Rad), sy = std::sin(d.y * Deg2Rad);
    float cz = std::cos(d.z * Deg2Rad), sz = std::sin(d.z * Deg2Rad);
    Mat4 rx, ry, rz;
    rx.At(1, 1) = cx;
    rx.At(1, 2) = -sx;
    rx.At(2, 1) = sx;
    rx.At(2, 2) = cx;
    ry.At(0, 0) = cy;
    ry.At(0, 2) = sy;
    ry.At(2, 0) = -sy;
    ry.At(2, 2) = cy;
    rz.At(0, 0) = cz;
    rz.At(0, 1) = -sz;
    rz.At(1, 0) = sz;
    rz.At(1, 1) = cz;
    return ry * rx * rz;
}

// Equals Translate(t) * RotateEuler(d) * Scale(s) without the two full products. With t = (10, 0,
// 0), 90 degrees about z and s = (2, 1, 1), the point (1, 0, 0) is scaled to (2, 0, 0), turned to
// (0, 2, 0) and moved to (10, 2, 0).
Mat4 Mat4::TRS(Vec3 t, Vec3 d, Vec3 s) {
    // Written out: the rotation's columns scaled, the translation last. Most transforms turn about z
    // only, and they skip the other two rotations.
    Mat4 r = (d.x == 0 && d.y == 0) ? Mat4{} : RotateEuler(d);
    // With no rotation at all r stays the identity, and no sine or cosine is computed.
    if (d.x == 0 && d.y == 0 && d.z != 0) {
        float c = std::cos(d.z * Deg2Rad), n = std::sin(d.z * Deg2Rad);
        r.At(0, 0) = c;
        r.At(0, 1) = -n;
        r.At(1, 0) = n;
        r.At(1, 1) = c;
    }
    // Scaling columns, not rows, makes the scale act along the object's own axes, before the
    // rotation.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// The result is built in a separate matrix, so a = a * b reads unmodified operands.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

// Takes the point's fourth coordinate as 1, which adds the translation column. The bottom row is
// ignored and nothing is divided by w, so this suits affine transforms, not perspective
// projections.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column: directions and offsets turn and scale but don't move.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Cofactor method: inv receives the adjugate, the transposed matrix of cofactors, and dividing it
// by the determinant gives the inverse.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first column, a[0] to a[3], reusing the cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // The bound is absolute, so tiny scales count as singular too: 0.00001 on all three axes gives
    // a determinant near 1e-15 and returns the identity.
    if (std::fabs(det) < 1e-12f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace eng
