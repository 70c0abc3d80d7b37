/*
 * Evaluates a curve through control points, straight or cubic, and converts between percent,
 * distance and nearest point. Edits mark the spline dirty; RefreshPoints resolves the positions
 * and calls Rebuild, which samples the curve and sums chord lengths into _table. Percent is spread
 * evenly over segments, not over length, so distance queries interpolate in _table. SampleAt,
 * SegmentAt and the curve functions do not refresh, so callers such as Evaluate and Project call
 * Refresh first.
 */
#include "engine/splines/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// Exact comparison with no tolerance: even a tiny move of a point counts as a change, so slow
// motion cannot drift away from the table unnoticed.
bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Closest point of segment ab to p, as the fraction along it.
float ClosestFraction(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A zero-length segment has no direction; returning its start avoids dividing by zero.
    if (len2 <= 0.0f) return 0.0f;
    return Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

}  // namespace

// ---------------------------------------------------------------- control points

int Spline::AddPoint(const Vector3& position) {
    _points.push_back({position, nullptr, false});
    _dirty = true;
    return pointCount() - 1;
}

int Spline::AddPoint(Transform* transform) {
    if (!transform) {
        Log::Error("Spline::AddPoint was given a null transform; pass a live transform or a position.");
        return -1;
    }
    // The position stored here is a snapshot that seeds _resolved when the point count changes;
    // after that RefreshPoints reads the live transform.
    _points.push_back({transform->position(), transform, true});
    ++_transformPoints;
    _dirty = true;
    return pointCount() - 1;
}

void Spline::SetPoints(const std::vector<Vector3>& positions) {
    _points.clear();
    for (const Vector3& p : positions) _points.push_back({p, nullptr, false});
    _transformPoints = 0;
    _dirty = true;
}

void Spline::SetPoint(int index, const Vector3& position) {
    if (!ValidIndex(index, "SetPoint")) return;
    // _transformPoints counts the entries with followsTransform set, so it must be adjusted before
    // the assignment below overwrites the old flag.
    if (_points[index].followsTransform) --_transformPoints;
    _points[index] = {position, nullptr, false};
    _dirty = true;
}

void Spline::SetPointTransform(int index, Transform* transform) {
    if (!ValidIndex(index, "SetPointTransform")) return;
    if (!transform) {
        Log::Error("Spline::SetPointTransform was given a null transform; use SetPoint for a fixed position.");
        return;
    }
    // Replacing one transform by another leaves the count as it is; only a fixed point turning
    // into a following one adds to it.
    if (!_points[index].followsTransform) ++_transformPoints;
    _points[index] = {transform->position(), transform, true};
    _dirty = true;
}

void Spline::ClearPoints() {
    _points.clear();
    _transformPoints = 0;
    _dirty = true;
}

Vector3 Spline::GetPointPosition(int index) const {
    if (!ValidIndex(index, "GetPointPosition")) return Vector3::zero;
    Refresh();
    return _resolved[index];
}

Transform* Spline::GetPointTransform(int index) const {
    if (!ValidIndex(index, "GetPointTransform")) return nullptr;
    return _points[index].transform.Get();
}

void Spline::SetType(SplineType type) {
    // Setting the same type again returns early, which spares a rebuild and leaves _version
    // unchanged.
    if (type == _type) return;
    _type = type;
    _dirty = true;
}

void Spline::SetClosed(bool closed) {
    if (closed == _closed) return;
    _closed = closed;
    _dirty = true;
}

bool Spline::ValidIndex(int index, const char* call) const {
    if (index >= 0 && index < pointCount()) return true;
    Log::Error(
        StrCat("Spline::", call, " index ", index, " is out of range; the spline has ", pointCount(), " points."));
    return false;
}

// ---------------------------------------------------------------- the table

void Spline::RefreshPoints() const {
    const int n = pointCount();
    if (static_cast<int>(_resolved.size()) != n) {
        _resolved.assign(n, Vector3::zero);
        for (int i = 0; i < n; ++i) _resolved[i] = _points[i].position;
        _dirty = true;
    }
    for (int i = 0; i < n; ++i) {
        const ControlPoint& cp = _points[i];
        if (!cp.followsTransform) {
            if (!SameBits(cp.position, _resolved[i])) {
                _resolved[i] = cp.position;
                _dirty = true;
            }
            continue;
        }
        Transform* t = cp.transform.Get();
        if (!t) continue;  // keeps the last position it had
        Vector3 now = t->position();
        if (!SameBits(now, _resolved[i])) {
            _resolved[i] = now;
            _dirty = true;
        }
    }
    // Must come after the loop: Rebuild samples the curve from _resolved, and a cubic segment also
    // reads the neighbours of its two end points.
    if (_dirty) Rebuild();
}

// Fills _samples with positions along the curve and _table with the running chord length up to
// each. Both hold steps + 1 entries, so entry k belongs to percent k / steps and the last entry of
// _table is the total length. With fewer than two points, one zero-length entry remains.
void Spline::Rebuild() const {
    _dirty = false;
    ++_version;
    const int segments = segmentCount();
    const int perSegment = samplesPerSegment();
    const int steps = segments * perSegment;
    _table.assign(steps + 1, 0.0f);
    _samples.assign(steps + 1, pointCount() > 0 ? _resolved[0] : Vector3::zero);
    if (steps == 0) return;
    _samples[0] = CurvePosition(0, 0.0f);
    for (int k = 1; k <= steps; ++k) {
        // The last sample would fall in a segment past the end, so it is clamped to t = 1 of the
        // final one. With 3 segments of 10 samples, k = 10 gives segment 1 at t = 0, and k = 30
        // gives segment 2 at t = 1.
        int segment = std::min(k / perSegment, segments - 1);
        float t = static_cast<float>(k - segment * perSegment) / static_cast<float>(perSegment);
        _samples[k] = CurvePosition(segment, t);
        _table[k] = _table[k - 1] + Vector3::Distance(_samples[k - 1], _samples[k]);
    }
}

int Spline::segmentCount() const {
    const int n = pointCount();
    if (n < 2) return 0;
    // A closed spline has one more segment, from the last point back to the first.
    return _closed ? n : n - 1;
}

float Spline::length() const {
    Refresh();
    return _table.empty() ? 0.0f : _table.back();
}

// ---------------------------------------------------------------- the curve

Vector3 Spline::ResolvedPoint(int index) const {
    const int n = static_cast<int>(_resolved.size());
    // Adding n before the second modulo handles negative indices: with 4 points, -1 becomes 3 and
    // 4 becomes 0.
    if (_closed) return _resolved[((index % n) + n) % n];
    // Open ends continue straight, so the curve leaves its end points along the end chords.
    if (index < 0) return _resolved[0] * 2.0f - _resolved[1];
    // Mirrors the neighbour through the end point, which needs at least two points. With the last
    // two at x = 3 and x = 5, the extra one lies at x = 7.
    if (index >= n) return _resolved[n - 1] * 2.0f - _resolved[n - 2];
    return _resolved[index];
}

// Position on one segment for t from 0 to 1. The cubic is a Catmull-Rom curve: it gives p1 at t =
// 0 and p2 at t = 1, so it passes through its control points, while p0 and p3 only shape the bend.
Vector3 Spline::CurvePosition(int segment, float t) const {
    Vector3 p1 = ResolvedPoint(segment);
    Vector3 p2 = ResolvedPoint(segment + 1);
    if (_type == SplineType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
    Vector3 p0 = ResolvedPoint(segment - 1);
    Vector3 p3 = ResolvedPoint(segment + 2);
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Derivative of CurvePosition with respect to t, not normalized. The two formulas must change
// together, or the sampled forward no longer follows the curve.
Vector3 Spline::CurveTangent(int segment, float t) const {
    Vector3 p1 = ResolvedPoint(segment);
    Vector3 p2 = ResolvedPoint(segment + 1);
    if (_type == SplineType::Linear) return p2 - p1;
    Vector3 p0 = ResolvedPoint(segment - 1);
    Vector3 p3 = ResolvedPoint(segment + 2);
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * (t * t));
}

// Splits a percent into a segment and the fraction within it; needs at least one segment. With 4
// segments, 0.6 gives u = 2.4, so segment 2 at t = 0.4. Percent 1 gives u = 4, which the clamp
// turns into segment 3 at t = 1.
void Spline::SegmentAt(float percent, int& segment, float& t) const {
    const int segments = segmentCount();
    float u = Mathf::Clamp01(percent) * static_cast<float>(segments);
    segment = std::min(static_cast<int>(u), segments - 1);
    t = u - static_cast<float>(segment);
}

SplineSample Spline::SampleAt(float percent) const {
    SplineSample s;
    s.percent = Mathf::Clamp01(percent);
    if (segmentCount() == 0) {
        if (!_resolved.empty()) s.position = _resolved[0];
        return s;
    }
    int segment;
    float t;
    SegmentAt(s.percent, segment, t);
    s.position = CurvePosition(segment, t);
    Vector3 forward = CurveTangent(segment, t).normalized();
    // Coincident control points have no tangent: fall back to the chord, then to world forward.
    if (forward == Vector3::zero) forward = (ResolvedPoint(segment + 1) - ResolvedPoint(segment)).normalized();
    if (forward != Vector3::zero) s.forward = forward;
    // World up flattened against forward keeps the sample upright. On a vertical stretch nothing
    // is left of it, so the next line builds a perpendicular from world right instead.
    Vector3 up = Vector3::ProjectOnPlane(Vector3::up, s.forward).normalized();
    if (up == Vector3::zero) up = Vector3::Cross(s.forward, Vector3::right).normalized();
    s.up = up;
    return s;
}

SplineSample Spline::Evaluate(float percent) const {
    Refresh();
    return SampleAt(percent);
}

Vector3 Spline::EvaluatePosition(float percent) const { return Evaluate(percent).position; }

// ---------------------------------------------------------------- distances

float Spline::PercentToDistance(float percent) const {
    Refresh();
    const int steps = tableSteps();
    if (steps <= 0) return 0.0f;
    float u = Mathf::Clamp01(percent) * static_cast<float>(steps);
    int k = std::min(static_cast<int>(u), steps - 1);
    return _table[k] + (u - static_cast<float>(k)) * (_table[k + 1] - _table[k]);
}

// Inverse of PercentToDistance: finds the table piece that holds the distance by binary search.
// With a table of 0, 1, 4, distance 2.5 lies halfway through piece 1, giving (1 + 0.5) / 2 = 0.75.
// Distances outside the spline give 0 or 1.
float Spline::DistanceToPercent(float distance) const {
    Refresh();
    const int steps = tableSteps();
    if (steps <= 0 || distance <= 0.0f) return 0.0f;
    if (distance >= _table.back()) return 1.0f;
    // upper_bound goes past equal entries, which coincident points produce, so k is the last entry
    // not above the distance and its piece has length.
    int k = static_cast<int>(std::upper_bound(_table.begin(), _table.end(), distance) - _table.begin()) - 1;
    k = std::clamp(k, 0, steps - 1);
    float piece = _table[k + 1] - _table[k];
    float fraction = piece > 0.0f ? (distance - _table[k]) / piece : 0.0f;
    return (static_cast<float>(k) + fraction) / static_cast<float>(steps);
}

float Spline::Travel(float fromPercent, float distance, SplineDirection direction) const {
    float total = length();
    float d = PercentToDistance(fromPercent) + (direction == SplineDirection::Forward ? distance : -distance);
    // A closed spline wraps in both directions: with a length of 10, going 5 forward from 8 ends
    // at 3, and 5 backward from 2 ends at 7. An open one stops at its ends through the clamp
    // below.
    if (_closed && total > 0.0f) d = Mathf::Repeat(d, total);
    return DistanceToPercent(std::clamp(d, 0.0f, total));
}

float Spline::ControlPointPercent(int index) const {
    if (!ValidIndex(index, "ControlPointPercent")) return 0.0f;
    const int segments = segmentCount();
    // Depends only on counts, so no refresh is needed. The last of 5 points is at 4 / 4 = 1 when
    // open, but at 4 / 5 = 0.8 when closed, where 1 is the first point again.
    return segments == 0 ? 0.0f : static_cast<float>(index) / static_cast<float>(segments);
}

float Spline::ControlPointDistance(int index) const {
    if (!ValidIndex(index, "ControlPointDistance")) return 0.0f;
    Refresh();
    if (segmentCount() == 0) return 0.0f;
    // Each segment starts on a sample, so the entry is exact and needs no interpolation. On an
    // open spline the last point lands on the final entry.
    return _table[index * samplesPerSegment()];
}

void Spline::ControlPointDistances(std::vector<float>& out) const {
    Refresh();
    out.assign(pointCount(), 0.0f);
    if (segmentCount() == 0) return;
    for (int i = 0; i < pointCount(); ++i) out[i] = _table[i * samplesPerSegment()];
}

// ---------------------------------------------------------------- projection

SplineSample Spline::Project(const Vector3& point) const {
    Refresh();
    const int steps = tableSteps();
    if (steps <= 0) return SampleAt(0.0f);
    float bestPercent = 0.0f;
    float bestSqr = Mathf::Infinity;
    for (int k = 0; k < steps; ++k) {
        float f = ClosestFraction(_samples[k], _samples[k + 1], point);
        float sqr = (Vector3::LerpUnclamped(_samples[k], _samples[k + 1], f) - point).sqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            bestPercent = (static_cast<float>(k) + f) / static_cast<float>(steps);
        }
    }
    // Chords lie exactly on a linear spline, so only the cubic needs the refinement.
    if (_type != SplineType::Linear) bestPercent = RefineProjection(bestPercent, point);
    return SampleAt(bestPercent);
}

// The table is a chord approximation: a golden-section search on the true curve around the
// chord's answer finds the nearest point proper.
float Spline::RefineProjection(float percent, const Vector3& point) const {
    const float step = 1.0f / static_cast<float>(tableSteps());
    // Searches one table step to either side, cut off at 0 and 1; the range does not wrap across
    // the seam of a closed spline.
    float lo = std::max(0.0f, percent - step);
    float hi = std::min(1.0f, percent + step);
    auto sqr = [&](float p) {
        int segment;
        float t;
        SegmentAt(p, segment, t);
        return (CurvePosition(segment, t) - point).sqrMagnitude();
    };
    const float ratio = 0.618034f;
    float a = hi - ratio * (hi - lo);
    float b = lo + ratio * (hi - lo);
    float fa = sqr(a);
    float fb = sqr(b);
    // Each pass drops the part beyond the worse probe and reuses the other one, which the golden
    // ratio places correctly, so one new evaluation is enough. After 24 passes the range is about
    // 0.00001 of its first width.
    for (int i = 0; i < 24; ++i) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - ratio * (hi - lo);
            fa = sqr(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + ratio * (hi - lo);
            fb = sqr(b);
        }
    }
    float refined = 0.5f * (lo + hi);
    // The search assumes a single minimum in the range. If it settled on a worse one, the chord's
    // answer is kept, so refining never gives a farther point.
    return sqr(refined) <= sqr(percent) ? refined : percent;
}

}  // namespace engine
