#pragma once
// A path through control points. Positions along it are given as a percent (0 at the first point,
// 1 at the last; control point i sits at i / segmentCount()) or as a distance from the start.
// The path is measured through an arc-length table that is rebuilt whenever a point moves,
// including a control point given as a transform, so lengths and distances are always current.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/splines/SplineSample.h"

namespace engine {

enum class SplineType { CatmullRom, Linear };
enum class SplineDirection { Forward, Backward };

class Spline : public Component {
public:
    Spline() = default;
    ~Spline() override = default;

    // ---- control points (world positions) ----
    int AddPoint(const Vector3& position);
    // The point follows the transform's world position; a destroyed transform leaves its last one.
    int AddPoint(Transform* transform);
    void SetPoints(const std::vector<Vector3>& positions);
    void SetPoint(int index, const Vector3& position);
    void SetPointTransform(int index, Transform* transform);
    void ClearPoints();
    int pointCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPointPosition(int index) const;
    // Null for a point given as a position.
    Transform* GetPointTransform(int index) const;

    SplineType type() const { return _type; }
    void SetType(SplineType type);
    // A closed path runs from the last point back to the first.
    bool closed() const { return _closed; }
    void SetClosed(bool closed);

    // ---- measuring and sampling ----
    int segmentCount() const;
    float length() const;
    SplineSample Evaluate(float percent) const;
    Vector3 EvaluatePosition(float percent) const;
    // The nearest place on the path to a point.
    SplineSample Project(const Vector3& point) const;
    float PercentToDistance(float percent) const;
    float DistanceToPercent(float distance) const;
    // The percent reached by going `distance` along the path from `fromPercent`; an open path stops
    // at its ends, a closed one wraps round.
    float Travel(float fromPercent, float distance, SplineDirection direction = SplineDirection::Forward) const;
    float ControlPointPercent(int index) const;
    float ControlPointDistance(int index) const;
    // Every control point's distance from the start, in index order.
    void ControlPointDistances(std::vector<float>& out) const;
    // Changes whenever the shape changes, so a follower can tell that its distance must be re-read.
    uint32_t version() const {
        Refresh();
        return _version;
    }

private:
    struct ControlPoint {
        Vector3 position;
        Ref<Transform> transform;
        bool followsTransform = false;
    };

    bool ValidIndex(int index, const char* call) const;
    // Re-reads transform points and rebuilds the table when anything moved. Every public query calls it,
    // so a path of fixed points that no setter touched since costs only this test: points are added,
    // removed and moved through the setters alone, which mark the path dirty.
    void Refresh() const {
        if (_dirty || _transformPoints > 0) RefreshPoints();
    }
    void RefreshPoints() const;
    void Rebuild() const;
    int samplesPerSegment() const { return _type == SplineType::Linear ? 1 : 32; }
    int tableSteps() const { return static_cast<int>(_table.size()) - 1; }
    Vector3 ResolvedPoint(int index) const;  // index may run one past either end
    Vector3 CurvePosition(int segment, float t) const;
    Vector3 CurveTangent(int segment, float t) const;
    void SegmentAt(float percent, int& segment, float& t) const;
    SplineSample SampleAt(float percent) const;
    float RefineProjection(float percent, const Vector3& point) const;

    std::vector<ControlPoint> _points;
    int _transformPoints = 0;  // points that follow a transform
    SplineType _type = SplineType::CatmullRom;
    bool _closed = false;

    // Cache: world positions as last read, and the cumulative distance at each table step
    // (samplesPerSegment steps per segment, evenly spaced in percent).
    mutable std::vector<Vector3> _resolved;
    mutable std::vector<float> _table;
    mutable std::vector<Vector3> _samples;  // the curve's position at each table step
    mutable bool _dirty = true;
    mutable uint32_t _version = 1;
};

}  // namespace engine
