/*
 * Answers geometric queries on placed boxes, spheres and capsules: bounds, closest points, ray
 * hits and overlaps. Spheres and capsules share most of the maths, because Segment gives both a
 * core segment that the radius thickens, a single point in the sphere's case. Points, rays and
 * round shapes are brought into a box's own frame, where its faces line up with the axes, while
 * two boxes go through a separating-axis test. The members choose the helper by kind, and none of
 * them changes the shape.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Any index other than 0 or 2 means up, so an out-of-range value still gives a usable axis.
Vector3 Axis(int index) {
    if (index == 0) return Vector3::right;
    if (index == 2) return Vector3::forward;
    return Vector3::up;
}

bool SameVector(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Projects p onto the line and clamps the fraction to the ends: between 0 and 4 on one axis, a
// point at 5 gives 1.25, clamped to 1, so the answer is 4.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A zero-length segment, such as a sphere's, would divide by zero below.
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Ray against a sphere whose surface the origin is outside of.
bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float& t) {
    // Solves t*t + 2*b*t + c = 0, which relies on dir being unit length. From 5 away, heading
    // straight at a sphere of radius 1, b = -5 and c = 24, so disc = 1 and t = 4.
    Vector3 oc = origin - center;
    float b = Vector3::Dot(oc, dir);
    float c = oc.sqrMagnitude() - radius * radius;
    // Outside and heading away, the roots are negative, and the clamp to 0 below would turn them
    // into a hit at the origin.
    if (b > 0.0f && c > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Cuts the ray by the three pairs of parallel faces; it is inside the box from the latest entry to
// the earliest exit. Rotating the ray keeps its length, so t is also the world distance. With h =
// 1, o = -3 and d = 1 on an axis, that pair is entered at 2 and left at 4.
bool RayBox(const WorldShape& s, const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) {
    Quaternion inv = Quaternion::Inverse(s.rotation);
    Vector3 o = inv * (origin - s.center);
    Vector3 d = inv * dir;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    Vector3 nearNormal;
    for (int i = 0; i < 3; ++i) {
        float h = s.halfExtents[i];
        // A ray parallel to these faces misses if it starts outside them; otherwise this axis sets
        // no limit, and the division below is avoided.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        if (std::min(t1, t2) > tNear) {
            tNear = std::min(t1, t2);
            // The face entered looks against the ray, hence the sign opposite to d[i].
            nearNormal = Axis(i) * (d[i] > 0.0f ? -1.0f : 1.0f);
        }
        tFar = std::min(tFar, std::max(t1, t2));
    }
    if (tNear > tFar || tNear < 0.0f) return false;  // a miss, behind, or starting inside
    t = tNear;
    normal = s.rotation * nearNormal;
    return true;
}

// Takes the earliest hit among the side and the two end spheres; hitCenter remembers the point of
// the segment that the normal points away from.
bool RayCapsule(const WorldShape& s, const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) {
    Vector3 a, b;
    s.Segment(a, b);
    if ((ClosestOnSegment(a, b, origin) - origin).sqrMagnitude() < s.radius * s.radius) return false;
    float best = std::numeric_limits<float>::infinity();
    Vector3 hitCenter;
    // The side: a cylinder of the segment, only where the hit projects inside the segment.
    Vector3 ba = b - a, oa = origin - a;
    float baba = ba.sqrMagnitude();
    if (baba > 0.0f) {
        // The terms are scaled by baba, which saves normalising the axis. For ends (0, -1, 0) and
        // (0, 1, 0), radius 0.5 and a ray from (-3, 0, 0) along +X: A = 4, B = -12, C = 35 and h =
        // 4, so tc = 2.5, and y = 2 out of 4 is the middle of the segment.
        float bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
        float A = baba - bard * bard;
        float B = baba * Vector3::Dot(oa, dir) - baoa * bard;
        float C = baba * oa.sqrMagnitude() - baoa * baoa - s.radius * s.radius * baba;
        float h = B * B - A * C;
        // A drops to zero when the ray runs along the axis; such a ray can only enter through a
        // cap.
        if (A > 1e-12f && h >= 0.0f) {
            float tc = (-B - std::sqrt(h)) / A;
            float y = baoa + tc * bard;
            if (tc >= 0.0f && y >= 0.0f && y <= baba) {
                best = tc;
                hitCenter = a + ba * (y / baba);
            }
        }
    }
    // When both ends coincide the side was skipped, and the caps alone answer, as for a sphere.
    for (const Vector3& cap : {a, b}) {
        float tc;
        if (RaySphere(origin, dir, cap, s.radius, tc) && tc < best) {
            Vector3 p = origin + dir * tc;
            // A cap hit counts only on the outer half, past the segment end.
            if (baba > 0.0f && (ClosestOnSegment(a, b, p) - cap).sqrMagnitude() > 1e-10f) continue;
            best = tc;
            hitCenter = cap;
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    normal = (origin + dir * t - hitCenter).normalized();
    return true;
}

// Squared distance between segments [p1, q1] and [p2, q2] (either may be a point).
float SegmentSegmentSqr(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    // s and t are the fractions along the first and second segment. s is solved for the endless
    // lines, t follows from it, and when t has to be clamped to an end, s is solved again for that
    // end.
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) return r.sqrMagnitude();
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and the clamping
            // below corrects it. For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), t = -1.5 becomes 0, s
            // becomes 1, and the squared distance is 2.
            s = denom > 1e-12f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Squared distance between segment [a, a + d] and an axis-aligned box of half size h at the origin.
// Along the segment each axis adds nothing inside its slab and a square outside it, so the distance
// is a convex quadratic between the points where the segment crosses a slab face: each piece's
// minimum is taken exactly.
float SegmentBoxSqr(const Vector3& a, const Vector3& d, const Vector3& h) {
    // Room for both ends and two face crossings on each axis: 2 + 3 * 2.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.0f;
    cuts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // With no movement along this axis there is no crossing to find, and the division would
        // not be finite.
        if (d[i] == 0.0f) continue;
        for (float face : {-h[i], h[i]}) {
            float t = (face - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    // At most eight cuts: a plain insertion sort (GCC 12 misreads std::sort's bounds on a small array).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    auto sqrAt = [&](float t) {
        float sum = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float v = a[i] + d[i] * t;
            float out = v < -h[i] ? v + h[i] : (v > h[i] ? v - h[i] : 0.0f);
            sum += out * out;
        }
        return sum;
    };
    float best = sqrAt(0.0f);
    for (int k = 0; k + 1 < n; ++k) {
        float lo = cuts[k], hi = cuts[k + 1];
        best = std::min(best, sqrAt(hi));
        // Crossings at the same t, as when passing through an edge, leave an empty piece whose end
        // has just been measured.
        if (hi <= lo) continue;
        // Which side of each slab the piece lies on, read at its middle: sum of (a + d t - face)^2.
        float mid = (lo + hi) * 0.5f, qa = 0.0f, qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float v = a[i] + d[i] * mid;
            if (v >= -h[i] && v <= h[i]) continue;
            float off = a[i] - (v < 0.0f ? -h[i] : h[i]);
            qa += d[i] * d[i];
            qb += 2.0f * d[i] * off;
        }
        // The lowest point of qa*t*t + qb*t; the constant term does not move it and is left out.
        // qa is zero when the distance stays constant along the piece, which the ends already
        // cover.
        if (qa > 0.0f) {
            float t = std::clamp(-qb / (2.0f * qa), lo, hi);
            best = std::min(best, sqrAt(t));
        }
    }
    return best;
}

// Separating axes of two boxes: their 3 + 3 face normals and the 9 edge crosses. The small term
// added to the rotation's magnitudes keeps near-parallel edges (crosses close to zero) from
// separating boxes that do touch.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    Vector3 ua[3] = {a.rotation * Vector3::right, a.rotation * Vector3::up, a.rotation * Vector3::forward};
    Vector3 ub[3] = {b.rotation * Vector3::right, b.rotation * Vector3::up, b.rotation * Vector3::forward};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The axes of b seen from a's frame; the tests below are built from these entries and
            // t.
            r[i][j] = Vector3::Dot(ua[i], ub[j]);
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, ua[0]), Vector3::Dot(d, ua[1]), Vector3::Dot(d, ua[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Separated when the centres lie further apart on the axis than both reaches together.
        // Aligned boxes of half size 1 reach about 2: centres 2.5 apart are separate, 2 apart
        // still touch.
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The axis ua[i] x ub[j] is perpendicular to both edges, so extents i of a and j of b
            // add nothing to the reach. It needs no normalising, since both sides scale with its
            // length.
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

// Rotates the centre before adding the position, and leaves the dimensions alone. A centre of (1,
// 0, 0) turned 180 degrees about Y and moved by (5, 0, 0) lands at (4, 0, 0).
WorldShape WorldShape::Moved(const Vector3& position, const Quaternion& by) const {
    WorldShape out = *this;
    out.center = position + by * center;
    out.rotation = by * rotation;
    return out;
}

void WorldShape::Segment(Vector3& a, Vector3& b) const {
    if (kind != ShapeKind::Capsule) {
        a = b = center;
        return;
    }
    Vector3 along = rotation * Axis(axis) * halfHeight;
    a = center - along;
    b = center + along;
}

Bounds WorldShape::bounds() const {
    Bounds out;
    out.center = center;
    if (kind == ShapeKind::Box) {
        // Each world axis sums the absolute share of every box axis: half extents (2, 1, 1) turned
        // 90 degrees about Z give (1, 2, 1).
        Vector3 x = rotation * Vector3::right, y = rotation * Vector3::up, z = rotation * Vector3::forward;
        const Vector3& h = halfExtents;
        out.extents = Vector3(std::fabs(x.x) * h.x + std::fabs(y.x) * h.y + std::fabs(z.x) * h.z,
                              std::fabs(x.y) * h.x + std::fabs(y.y) * h.y + std::fabs(z.y) * h.z,
                              std::fabs(x.z) * h.x + std::fabs(y.z) * h.y + std::fabs(z.z) * h.z);
        return out;
    }
    Vector3 a, b;
    Segment(a, b);
    Vector3 r(radius, radius, radius);
    out.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
    return out;
}

Vector3 WorldShape::ClosestPoint(const Vector3& point) const {
    if (kind == ShapeKind::Box) {
        Vector3 local = Quaternion::Inverse(rotation) * (point - center);
        // std::clamp needs low <= high, so the half extents must not be negative.
        Vector3 clamped(std::clamp(local.x, -halfExtents.x, halfExtents.x),
                        std::clamp(local.y, -halfExtents.y, halfExtents.y),
                        std::clamp(local.z, -halfExtents.z, halfExtents.z));
        // Hands back the caller's own point, free of rounding from the trip through the box's
        // frame, so its distance is exactly zero.
        if (SameVector(clamped, local)) return point;
        return center + rotation * clamped;
    }
    Vector3 a, b;
    Segment(a, b);
    Vector3 q = ClosestOnSegment(a, b, point);
    Vector3 d = point - q;
    float len = d.magnitude();
    // With a radius of zero or more, this also keeps a zero len out of the division below.
    if (len <= radius) return point;
    return q + d * (radius / len);
}

// Read the outputs only when this returns true: a hit beyond maxDistance leaves distance alone but
// may already have written normal.
bool WorldShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                         Vector3& normal) const {
    float t = 0.0f;
    bool hit = false;
    if (kind == ShapeKind::Box) {
        hit = RayBox(*this, origin, direction, t, normal);
    } else if (kind == ShapeKind::Capsule) {
        hit = RayCapsule(*this, origin, direction, t, normal);
    } else {
        // RaySphere expects an origin outside, so inside starts are turned away here; the two
        // other helpers do this themselves.
        hit = (origin - center).sqrMagnitude() >= radius * radius && RaySphere(origin, direction, center, radius, t);
        if (hit) normal = (origin + direction * t - center).normalized();
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

bool WorldShape::OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const {
    // A centre inside the shape is its own closest point, so the distance is zero and even a
    // radius of 0 overlaps.
    return (ClosestPoint(sphereCenter) - sphereCenter).sqrMagnitude() <= sphereRadius * sphereRadius;
}

bool WorldShape::Overlaps(const WorldShape& o) const {
    if (kind == ShapeKind::Box && o.kind == ShapeKind::Box) return BoxesOverlap(*this, o);
    if (kind == ShapeKind::Box || o.kind == ShapeKind::Box) {
        const WorldShape& box = kind == ShapeKind::Box ? *this : o;
        const WorldShape& round = kind == ShapeKind::Box ? o : *this;
        Vector3 p, q;
        round.Segment(p, q);
        Quaternion inv = Quaternion::Inverse(box.rotation);
        Vector3 a = inv * (p - box.center);
        // SegmentBoxSqr takes a start and an offset, not two ends, hence the subtraction of a.
        return SegmentBoxSqr(a, inv * (q - box.center) - a, box.halfExtents) <= round.radius * round.radius;
    }
    Vector3 p1, q1, p2, q2;
    Segment(p1, q1);
    o.Segment(p2, q2);
    float reach = radius + o.radius;
    // Compares squares to avoid a root: two spheres of radius 1 with centres 2 apart give 4 <= 4
    // and touch.
    return SegmentSegmentSqr(p1, q1, p2, q2) <= reach * reach;
}

// Compares the fields the kind does not use as well, so two spheres with different halfExtents
// count as different.
bool WorldShape::SameDimensions(const WorldShape& o) const {
    return kind == o.kind && SameVector(halfExtents, o.halfExtents) && radius == o.radius &&
           halfHeight == o.halfHeight && axis == o.axis;
}

// Components are compared exactly, so a rotation and its negated quaternion differ here although
// they turn alike.
bool WorldShape::Same(const WorldShape& o) const {
    return SameDimensions(o) && SameVector(center, o.center) && rotation.x == o.rotation.x &&
           rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w;
}

}  // namespace engine
