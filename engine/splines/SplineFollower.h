#pragma once
// Moves its object along a spline at followSpeed units per second, once a frame after every Update.
// Control points and triggers report when the follower passes them: each place fires once per pass,
// in path order, as the follower moves over it (a jump with SetPercent or SetDistance fires nothing).
// A handler that pauses, disables, jumps or re-paths the follower ends that frame's move right there.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineSample.h"

namespace engine {

class SplineFollower : public Behaviour {
public:
    enum class WrapMode {
        Clamp,     // stops at the end it reached
        Loop,      // starts again from the other end
        PingPong,  // turns round
    };

    SplineFollower() = default;
    ~SplineFollower() override = default;

    // Plain settings, read every frame.
    float followSpeed = 1.0f;  // units per second along the path; a negative speed runs against direction
    bool follow = true;        // false pauses the follower where it is
    WrapMode wrapMode = WrapMode::Clamp;
    SplineDirection direction = SplineDirection::Forward;  // PingPong flips it at each end
    bool applyPosition = true;
    bool applyRotation = true;

    Event<> onEndReached;             // arrived at percent 1 while moving forward
    Event<> onBeginningReached;       // arrived at percent 0 while moving backward
    Event<int> onControlPointPassed;  // the control point's index

    Spline* spline() const { return _spline.Get(); }
    // Keeps the current percent on the new path.
    void SetSpline(Spline* spline);

    float percent() const { return _percent; }
    // Distance from the start of the path. Inline: a queue reads its followers' distances every frame.
    float distance() const {
        Spline* path = spline();
        if (!path) return 0.0f;
        return path->version() == _pathVersion ? _distance : path->PercentToDistance(_percent);
    }
    void SetPercent(float percent);
    void SetDistance(float distance);
    // The place on the path the follower is at now.
    SplineSample result() const;

    // Triggers fire when the follower passes their place; they are numbered in the order added.
    int AddTrigger(float percent, std::function<void()> callback);
    int AddTriggerAtDistance(float distance, std::function<void()> callback);
    void SetTriggerPercent(int index, float percent);
    void SetTriggerDistance(int index, float distance);
    int triggerCount() const { return static_cast<int>(_triggers.size()); }
    void ClearTriggers() { _triggers.clear(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SplineFollowerSystem;

    struct Trigger {
        float position;  // a percent, or a distance when byDistance
        bool byDistance;
        std::function<void()> callback;
    };
    struct Crossing {
        float distance;
        int controlPoint;  // -1 for a trigger
        int trigger;
    };

    // One frame's move, called by the follower system.
    void Advance(float deltaTime);
    // Returns false when a handler interrupted the move (or destroyed the follower).
    bool Move(Spline& path, float travel);
    bool RaiseCrossings(Spline& path, float from, float to, int sign, uint32_t jumps);
    bool RaiseEnd(int sign, uint32_t jumps);
    void CollectCrossings(Spline& path, float from, float to, int sign, std::vector<Crossing>& out) const;
    void KeepCrossingBuffer(std::vector<Crossing>& crossings);
    void ReserveCrossings();
    bool Interrupted(uint32_t jumps) const;
    bool ValidTrigger(int index, const char* call) const;
    void SyncWithPath(const Spline& path);
    void SetDistanceOnPath(const Spline& path, float distance);
    void ApplyTransform() const;

    Ref<Spline> _spline;
    float _percent = 0.0f;
    float _distance = 0.0f;     // kept with the percent, so repeated moves never drift across a trigger
    uint32_t _pathVersion = 0;  // the spline's version that _distance was measured on
    uint32_t _jumps = 0;        // counts jumps and re-paths, so a move can tell a handler made one
    std::vector<Trigger> _triggers;
    std::vector<Crossing> _crossingBuffer;  // kept between moves, so passing a place allocates nothing
};

}  // namespace engine
