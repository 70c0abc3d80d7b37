#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

Vector3 Axis(int index) {
    if (index == 0) return Vector3::right;
    if (index == 2) return Vector3::forward;
    return Vector3::up;
}

bool SameVector(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Ray against a sphere whose surface the origin is outside of.
bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float& t) {
    Vector3 oc = origin - center;
    float b = Vector3::Dot(oc, dir);
    float c = oc.sqrMagnitude() - radius * radius;
    if (b > 0.0f && c > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool RayBox(const WorldShape& s, const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) {
    Quaternion inv = Quaternion::Inverse(s.rotation);
    Vector3 o = inv * (origin - s.center);
    Vector3 d = inv * dir;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    Vector3 nearNormal;
    for (int i = 0; i < 3; ++i) {
        float h = s.halfExtents[i];
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        if (std::min(t1, t2) > tNear) {
            tNear = std::min(t1, t2);
            nearNormal = Axis(i) * (d[i] > 0.0f ? -1.0f : 1.0f);
        }
        tFar = std::min(tFar, std::max(t1, t2));
    }
    if (tNear > tFar || tNear < 0.0f) return false;  // a miss, behind, or starting inside
    t = tNear;
    normal = s.rotation * nearNormal;
    return true;
}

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
        float bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
        float A = baba - bard * bard;
        float B = baba * Vector3::Dot(oa, dir) - baoa * bard;
        float C = baba * oa.sqrMagnitude() - baoa * baoa - s.radius * s.radius * baba;
        float h = B * B - A * C;
        if (A > 1e-12f && h >= 0.0f) {
            float tc = (-B - std::sqrt(h)) / A;
            float y = baoa + tc * bard;
            if (tc >= 0.0f && y >= 0.0f && y <= baba) {
                best = tc;
                hitCenter = a + ba * (y / baba);
            }
        }
    }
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

}  // namespace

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
        Vector3 clamped(std::clamp(local.x, -halfExtents.x, halfExtents.x),
                        std::clamp(local.y, -halfExtents.y, halfExtents.y),
                        std::clamp(local.z, -halfExtents.z, halfExtents.z));
        if (SameVector(clamped, local)) return point;
        return center + rotation * clamped;
    }
    Vector3 a, b;
    Segment(a, b);
    Vector3 q = ClosestOnSegment(a, b, point);
    Vector3 d = point - q;
    float len = d.magnitude();
    if (len <= radius) return point;
    return q + d * (radius / len);
}

bool WorldShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                         Vector3& normal) const {
    float t = 0.0f;
    bool hit = false;
    if (kind == ShapeKind::Box) {
        hit = RayBox(*this, origin, direction, t, normal);
    } else if (kind == ShapeKind::Capsule) {
        hit = RayCapsule(*this, origin, direction, t, normal);
    } else {
        hit = (origin - center).sqrMagnitude() >= radius * radius && RaySphere(origin, direction, center, radius, t);
        if (hit) normal = (origin + direction * t - center).normalized();
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

bool WorldShape::OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const {
    return (ClosestPoint(sphereCenter) - sphereCenter).sqrMagnitude() <= sphereRadius * sphereRadius;
}

bool WorldShape::SameDimensions(const WorldShape& o) const {
    return kind == o.kind && SameVector(halfExtents, o.halfExtents) && radius == o.radius &&
           halfHeight == o.halfHeight && axis == o.axis;
}

bool WorldShape::Same(const WorldShape& o) const {
    return SameDimensions(o) && SameVector(center, o.center) && rotation.x == o.rotation.x &&
           rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w;
}

}  // namespace engine
