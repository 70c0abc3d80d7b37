/*
 * Keeps one place on a spline as both a percent and a distance, moves it in distance and shows it
 * on the transform. Each frame Advance brings the distance up to date with the path's shape, Move
 * splits the travel wherever it reaches an end, and RaiseCrossings puts the follower on each place
 * it passes before that place's handler runs. A handler may change or destroy the follower, so
 * Move compares jump counts, and a false result tells its caller to touch nothing more.
 */
#include "engine/splines/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/splines/SplineFollowerSystem.h"

namespace engine {
namespace {

// A frame longer than this many whole laps of a looping path fires only the first ones.
constexpr int kMaxPassesPerFrame = 64;

}  // namespace

// ---------------------------------------------------------------- registration

void SplineFollower::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetSubsystem<SplineFollowerSystem>().Add(*this);
}

void SplineFollower::OnDisable() {
    if (Engine* e = Engine::Current())
        if (auto* system = e->FindSubsystem<SplineFollowerSystem>()) system->Remove(*this);
}

// ---------------------------------------------------------------- position

void SplineFollower::SetSpline(Spline* spline) {
    _spline = spline;
    // Counted even for the same path or null, so a move in progress ends when a handler calls
    // this.
    ++_jumps;
    if (spline) {
        _distance = spline->PercentToDistance(_percent);
        _pathVersion = spline->version();
    }
    ReserveCrossings();
    ApplyTransform();
}

// Room for every place one move can pass (each point, the closed path's far end, each trigger),
// taken when the path or a trigger is set rather than on the first pass.
void SplineFollower::ReserveCrossings() {
    // A closed path of 4 points with 2 triggers needs 4 + 1 + 2 = 7 places.
    const Spline* path = spline();
    const int most = (path ? path->pointCount() + 1 : 0) + triggerCount();
    if (most > 0) _crossingBuffer.reserve(static_cast<size_t>(most));
}

void SplineFollower::SetPercent(float percent) {
    _percent = Mathf::Clamp01(percent);
    ++_jumps;
    if (Spline* path = spline()) {
        _distance = path->PercentToDistance(_percent);
        _pathVersion = path->version();
    }
    ApplyTransform();
}

void SplineFollower::SetDistance(float distance) {
    ++_jumps;
    Spline* path = spline();
    if (!path) {
        Log::Warning("SplineFollower::SetDistance needs a spline; call SetSpline first.");
        return;
    }
    SetDistanceOnPath(*path, std::clamp(distance, 0.0f, path->length()));
    ApplyTransform();
}

// The distance is stored as given, not read back from the percent, and stamped with the version so
// that SyncWithPath leaves it alone until the shape changes.
void SplineFollower::SetDistanceOnPath(const Spline& path, float distance) {
    _distance = distance;
    _percent = path.DistanceToPercent(distance);
    _pathVersion = path.version();
}

void SplineFollower::SyncWithPath(const Spline& path) {
    // On a shape change the percent stays and the distance is measured anew: halfway along one
    // straight segment stretched from 10 to 20 units, it goes from 5 to 10.
    if (path.version() == _pathVersion) return;
    _distance = path.PercentToDistance(_percent);
    _pathVersion = path.version();
}

SplineSample SplineFollower::result() const {
    Spline* path = spline();
    if (!path) return SplineSample{};
    return path->Evaluate(_percent);
}

void SplineFollower::ApplyTransform() const {
    Spline* path = spline();
    if (!path || (!applyPosition && !applyRotation)) return;
    SplineSample s = path->Evaluate(_percent);
    Transform* t = transform();
    if (applyPosition && applyRotation) {
        t->SetPositionAndRotation(s.position, s.rotation());
    } else if (applyPosition) {
        t->SetPosition(s.position);
    } else {
        t->SetRotation(s.rotation());
    }
}

// ---------------------------------------------------------------- triggers

int SplineFollower::AddTrigger(float percent, std::function<void()> callback) {
    // Held as a percent and turned into a distance on each pass, so the trigger moves with a
    // reshaped path; a distance trigger stays at its distance.
    _triggers.push_back({Mathf::Clamp01(percent), false, std::move(callback)});
    ReserveCrossings();
    return triggerCount() - 1;
}

int SplineFollower::AddTriggerAtDistance(float distance, std::function<void()> callback) {
    _triggers.push_back({std::max(0.0f, distance), true, std::move(callback)});
    ReserveCrossings();
    return triggerCount() - 1;
}

void SplineFollower::SetTriggerPercent(int index, float percent) {
    if (!ValidTrigger(index, "SetTriggerPercent")) return;
    _triggers[index].position = Mathf::Clamp01(percent);
    _triggers[index].byDistance = false;
}

void SplineFollower::SetTriggerDistance(int index, float distance) {
    if (!ValidTrigger(index, "SetTriggerDistance")) return;
    _triggers[index].position = std::max(0.0f, distance);
    _triggers[index].byDistance = true;
}

bool SplineFollower::ValidTrigger(int index, const char* call) const {
    if (index >= 0 && index < triggerCount()) return true;
    Log::Error(StrCat("SplineFollower::", call, " trigger ", index, " does not exist; the follower has ",
                      triggerCount(), " triggers (AddTrigger returns the index)."));
    return false;
}

// ---------------------------------------------------------------- the frame's move

void SplineFollower::Advance(float deltaTime) {
    Spline* path = spline();
    if (!path) return;
    SyncWithPath(*path);
    float travel = followSpeed * deltaTime;
    // On a path of no length a looping move would use up no travel and only spin through its
    // passes.
    if (follow && travel != 0.0f && path->length() > 0.0f) {
        // The follower may be destroyed by now, or already placed by a handler's jump, so nothing
        // is applied.
        if (!Move(*path, travel)) return;
    }
    // Also reached when paused or at speed 0, so a moving path still carries the follower.
    ApplyTransform();
}

bool SplineFollower::Move(Spline& path, float travel) {
    int sign = direction == SplineDirection::Forward ? 1 : -1;
    // A negative speed turns the move round: Backward at speed -2 for one second gives sign 1 and
    // travel 2.
    if (travel < 0.0f) {
        sign = -sign;
        travel = -travel;
    }
    const uint32_t jumps = _jumps;
    const float total = path.length();
    for (int pass = 0; pass < kMaxPassesPerFrame && travel > 0.0f; ++pass) {
        const float from = _distance;
        // With length 10, distance 8 and travel 5 forward, this pass goes to 10 and leaves 3; Loop
        // then runs 0 to 3, PingPong 10 to 7, and Clamp drops the rest.
        const float to = sign > 0 ? std::min(total, from + travel) : std::max(0.0f, from - travel);
        travel -= std::fabs(to - from);
        if (!RaiseCrossings(path, from, to, sign, jumps)) return false;
        SetDistanceOnPath(path, to);
        const bool atEnd = sign > 0 ? to >= total : to <= 0.0f;
        if (!atEnd) break;
        // Arriving fires the end event; resting at an end (clamped, or placed there) does not.
        if (from != to && !RaiseEnd(sign, jumps)) return false;
        if (wrapMode == WrapMode::Clamp) break;
        if (wrapMode == WrapMode::Loop) {
            // SetDistance or SetPercent here would count as a jump and end this very move.
            SetDistanceOnPath(path, sign > 0 ? 0.0f : total);
        } else {
            // Both flip, so the next frame works out the same sign even at a negative speed.
            sign = -sign;
            direction = direction == SplineDirection::Forward ? SplineDirection::Backward : SplineDirection::Forward;
        }
    }
    return true;
}

// The follower stands at the end before the listeners run. The reference is tested first because
// Interrupted reads members, which are gone if a listener destroyed the follower.
bool SplineFollower::RaiseEnd(int sign, uint32_t jumps) {
    Ref<SplineFollower> self(this);
    ApplyTransform();
    if (sign > 0) {
        onEndReached.Raise();
    } else {
        onBeginningReached.Raise();
    }
    return self && !Interrupted(jumps);
}

bool SplineFollower::RaiseCrossings(Spline& path, float from, float to, int sign, uint32_t jumps) {
    // The kept buffer is lent out for the walk: a handler that moves this follower again gets an
    // empty one of its own.
    std::vector<Crossing> crossings = std::move(_crossingBuffer);
    crossings.clear();
    // The places are collected before the first handler runs, so a trigger added by one is looked
    // for from the next pass on.
    CollectCrossings(path, from, to, sign, crossings);
    Ref<SplineFollower> self(this);
    for (const Crossing& c : crossings) {
        SetDistanceOnPath(path, c.distance);
        ApplyTransform();
        if (c.controlPoint >= 0) {
            onControlPointPassed.Raise(c.controlPoint);
        } else if (c.trigger < triggerCount()) {
            // A copy: the handler may add or clear triggers.
            std::function<void()> callback = _triggers[c.trigger].callback;
            if (callback) callback();
        }
        if (!self) return false;
        if (Interrupted(jumps)) {
            KeepCrossingBuffer(crossings);
            return false;
        }
    }
    KeepCrossingBuffer(crossings);
    return true;
}

void SplineFollower::KeepCrossingBuffer(std::vector<Crossing>& crossings) {
    crossings.clear();
    if (crossings.capacity() > _crossingBuffer.capacity()) _crossingBuffer = std::move(crossings);
}

// Places in (from, to] when moving forward, [to, from) when moving back, in the order met.
void SplineFollower::CollectCrossings(Spline& path, float from, float to, int sign, std::vector<Crossing>& out) const {
    // The start is left out so that a place met at the end of one move is not met again by the
    // next: 4 to 6 fires a place at 6, 6 to 8 does not.
    auto inside = [&](float d) { return sign > 0 ? (d > from && d <= to) : (d >= to && d < from); };
    if (path.segmentCount() > 0) {
        for (int i = 0; i < path.pointCount(); ++i)
            if (const float d = path.ControlPointDistance(i); inside(d)) out.push_back({d, i, -1});
        // A closed path meets its first point again at its far end.
        if (path.closed() && inside(path.length())) out.push_back({path.length(), 0, -1});
    }
    for (int i = 0; i < triggerCount(); ++i) {
        const Trigger& t = _triggers[i];
        // A distance past the end counts as the end: 15 on a path of 10 fires at 10, and at 15
        // once the path has grown to 20.
        float d = t.byDistance ? std::min(t.position, path.length()) : path.PercentToDistance(t.position);
        if (inside(d)) out.push_back({d, -1, i});
    }
    // Control points before triggers at the same place, each in the order added (a total order, so
    // the sort needs no buffer as a stable one would).
    std::sort(out.begin(), out.end(), [sign](const Crossing& a, const Crossing& b) {
        if (a.distance != b.distance) return sign > 0 ? a.distance < b.distance : a.distance > b.distance;
        if ((a.controlPoint >= 0) != (b.controlPoint >= 0)) return a.controlPoint >= 0;
        return a.controlPoint >= 0 ? a.controlPoint < b.controlPoint : a.trigger < b.trigger;
    });
}

bool SplineFollower::Interrupted(uint32_t jumps) const {
    return _jumps != jumps || !follow || !isActiveAndEnabled() || !spline();
}

}  // namespace engine
