#include "engine/tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectTable.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformVectorPlugin.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {

// An endless tween that falls far behind skips loops instead of firing thousands of callbacks.
constexpr int kMaxLoopsPerStep = 64;

int LastLoop(const TweenRecord& r) { return (r.loops < 1 ? 1 : r.loops) - 1; }

constexpr size_t kPrefetchAhead = 6;

// How far t lies into the record's current loop, 0 to 1. It runs on the duration's reciprocal, as
// two dependent divisions per tween were most of a frame's cost.
[[gnu::always_inline]] inline double IntoLoop(const TweenRecord& r, double t) {
    return (t - r.completedLoops * r.duration) * r.inverseDuration;
}

// The common step stays inside the loop it began in: no loop closes, nothing finishes. Close to a
// loop's ends the product may round to the other side, so those steps go the dividing way. A zero
// duration leaves the reciprocal 0, which fails this too.
[[gnu::always_inline]] inline bool InsideLoop(const TweenRecord& r, double into) {
    const double margin = 1e-12 * (1.0 + r.completedLoops);
    return into > margin && into < 1.0 - margin;
}

}  // namespace

void TweenTimeline::AdvanceToStart(TweenRecord& r, double seconds) {
    if (!r.delayDone) {
        r.delayElapsed += seconds;
        if (r.delayElapsed < r.delay - kTimeTolerance) return;
        seconds = std::max(0.0, r.delayElapsed - r.delay);
        r.delayDone = true;
    }
    if (!r.started && !Begin(r)) return;
    Goto(r, r.elapsed + seconds);
}

bool TweenTimeline::Begin(TweenRecord& r) {
    r.started = true;
    // The duration is fixed from here on (steps cannot be added to a sequence that began).
    r.inverseDuration = r.duration > 0.0 ? 1.0 / r.duration : 0.0;
    // OnStart runs before the start value is read, so it may still place the object.
    if (!_manager.Fire(r, r.onStart)) return false;
    if (r.kind != TweenKind::Tweener || r.fromApplied) return true;
    Object* target = nullptr;
    if (r.hasTarget) {
        target = r.target.Get();
        if (!target) {
            _manager.LoseTarget(r);
            return false;
        }
    }
    r.plugin->Begin(target, r.relative);
    return true;
}

inline bool TweenTimeline::Render(TweenRecord& r, int loop, double u) {
    Object* target = nullptr;
    if (r.hasTarget) {
        target = r.target.Get();
        if (!target) {
            _manager.LoseTarget(r);
            return false;
        }
    }
    if (r.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0 - u;
    const float s = r.Eased(static_cast<float>(u));
    if (r.kind == TweenKind::Tweener) [[likely]] {
        const int shift = r.loopType == LoopType::Incremental ? loop : 0;
        if (r.transformMove)
            static_cast<TransformVectorPlugin*>(r.plugin)->ApplyTo(*static_cast<Transform*>(target), s, shift);
        else
            r.plugin->Apply(target, s, shift);
        return true;
    }
    return RenderSequence(r, std::clamp(static_cast<double>(s), 0.0, 1.0) * r.duration);
}

bool TweenTimeline::Goto(TweenRecord& r, double t) { return GotoInline(r, t); }

// Goto's body, compiled into the frame's walk as well.
[[gnu::always_inline]] inline bool TweenTimeline::GotoInline(TweenRecord& r, double t) {
    if (t >= r.elapsed && r.duration > 0.0 && (r.loops < 0 || t < r.fullDuration() - kTimeTolerance)) [[likely]] {
        const double u = IntoLoop(r, t);
        if (InsideLoop(r, u)) [[likely]] {
            r.elapsed = t;
            if (!Render(r, r.completedLoops, u)) return false;
            return _manager.FireUpdate(r);
        }
    }
    return GotoAcrossLoops(r, t);
}

bool TweenTimeline::GotoAcrossLoops(TweenRecord& r, double t) {
    if (t < r.elapsed) return GoBack(r, t);
    if (r.duration <= 0.0 || (r.loops >= 0 && t >= r.fullDuration() - kTimeTolerance)) return Finish(r);
    int loop = static_cast<int>(t / r.duration);
    if (r.loops >= 0) loop = std::min(loop, LastLoop(r));
    if (loop - r.completedLoops > kMaxLoopsPerStep) r.completedLoops = loop - kMaxLoopsPerStep;
    while (r.completedLoops < loop)
        if (!CloseLoop(r)) return false;
    r.elapsed = t;
    if (!Render(r, loop, (t - loop * r.duration) / r.duration)) return false;
    return _manager.FireUpdate(r);
}

bool TweenTimeline::GoBack(TweenRecord& r, double t) {
    t = std::max(0.0, t);
    int loop = 0;
    double u = 0.0;
    if (r.duration > 0.0) {
        loop = std::min(static_cast<int>(std::floor(t / r.duration)), LastLoop(r));
        u = (t - loop * r.duration) / r.duration;
    }
    r.completedLoops = loop;
    r.complete = false;
    r.elapsed = t;
    if (!Render(r, loop, u)) return false;
    if (r.kind == TweenKind::Sequence && t <= 0.0) r.previousTau = -1.0;
    return true;
}

bool TweenTimeline::CloseLoop(TweenRecord& r) {
    if (!Render(r, r.completedLoops, 1.0)) return false;
    ++r.completedLoops;
    r.elapsed = r.completedLoops * r.duration;
    if (!_manager.Fire(r, r.onStepComplete)) return false;
    if (r.kind == TweenKind::Sequence && r.loopType != LoopType::Yoyo) Rewind(r);
    return r.alive;
}

bool TweenTimeline::Finish(TweenRecord& r) {
    const int last = LastLoop(r);
    while (r.completedLoops < last)
        if (!CloseLoop(r)) return false;
    if (!Render(r, last, 1.0)) return false;
    r.completedLoops = last + 1;
    r.elapsed = r.fullDuration();
    r.complete = true;
    if (!_manager.FireUpdate(r)) return false;
    if (!_manager.Fire(r, r.onStepComplete)) return false;
    if (!_manager.Fire(r, r.onComplete)) return false;
    if (r.autoKill && !r.parent) _manager.Die(r, true);
    return r.alive;
}

bool TweenTimeline::RenderSequence(TweenRecord& s, double tau) {
    const double previous = s.previousTau;
    const bool forward = tau >= previous;
    s.previousTau = tau;
    for (size_t i = 0; i < s.steps.size(); ++i) {
        SequenceStep& step = s.steps[i];
        if (!step.child) {
            if (forward && previous < step.time && step.time <= tau && !_manager.Fire(s, step.callback)) return false;
            continue;
        }
        TweenRecord* child = _manager.Resolve(step.child - 1, step.childGeneration);
        if (!child) continue;
        if (!RenderStep(s, *child, tau - step.time, forward)) return false;
    }
    return true;
}

bool TweenTimeline::RenderStep(TweenRecord& s, TweenRecord& child, double local, bool forward) {
    if (!child.started) {
        if (!forward || local < 0.0) return true;
        if (!Begin(child)) return s.alive;
    }
    const double full = child.fullDuration();
    const double t = std::clamp(local, 0.0, full);
    if ((child.complete && t >= full) || (t == child.elapsed && !child.complete && t > 0.0)) return true;
    if (t < child.elapsed)
        GoBack(child, t);
    else
        Goto(child, t);
    return s.alive;
}

void TweenTimeline::Rewind(TweenRecord& s) {
    for (size_t i = s.steps.size(); i-- > 0;) {
        const SequenceStep& step = s.steps[i];
        if (!step.child) continue;
        TweenRecord* child = _manager.Resolve(step.child - 1, step.childGeneration);
        if (child && child->started) GoBack(*child, 0.0);
    }
    s.previousTau = -1.0;
}

// One frame of a plain transform move (its record reads kPlainRunning and transformMove, without a
// custom ease): Goto and Render with what those flags settle taken out. Same arithmetic as the general
// path, so both give the same values; anything else (a loop closing, the end) goes the general way.
[[gnu::always_inline]] inline bool TweenTimeline::StepPlainMove(TweenRecord& r, double t, const ObjectTable& objects) {
    // t is past elapsed (the step is positive).
    if (r.loops < 0 || t < r.fullDuration() - kTimeTolerance) [[likely]] {
        const double into = IntoLoop(r, t);
        if (InsideLoop(r, into)) [[likely]] {
            r.elapsed = t;
            // A shortcut's target is bound when it is made; Ref::Get with the table the walk holds.
            Object* target = objects.Resolve(r.target.rawSlot(), r.target.rawId());
            if (!target) [[unlikely]] {
                _manager.LoseTarget(r);
                return false;
            }
            const float u = static_cast<float>(into);
            // u is inside [0, 1] here, where these curves need no clamp to land exactly on their ends.
            float s;
            if (r.ease == Ease::OutQuad) [[likely]]  // the default
                s = -u * (u - 2.0f);
            else if (r.ease == Ease::Linear)
                s = u;
            else if (r.ease == Ease::InQuad)
                s = u * u;
            else
                s = EaseValue(r.ease, u);
            static_cast<TransformVectorPlugin*>(r.plugin)->ApplyTo(*static_cast<Transform*>(target), s, 0);
            return _manager.FireUpdate(r);
        }
    }
    return GotoAcrossLoops(r, t);
}

void TweenTimeline::AdvanceActive(double scaled, double unscaled) {
    TweenManager& m = _manager;
    // Nothing plain runs on a stopped scaled clock, nor without objects to find targets in.
    const ObjectTable* objects = ObjectTable::current();
    const uint64_t plainRunning = scaled > 0.0 && objects ? kPlainRunning : ~kPlainRunning;
    // Tweens made during the walk wait for the next frame.
    const size_t count = m._active.size();
    for (size_t i = 0; i < count; ++i) {
        // Records are far apart; fetching a few ahead hides most of the wait for their lines.
        if (i + kPrefetchAhead < count) {
            const unsigned char* ahead = reinterpret_cast<const unsigned char*>(m._active[i + kPrefetchAhead].record);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        const TweenManager::WalkEntry e = m._active[i];
        TweenRecord& r = *e.record;
        if (r.generation != e.generation) {
            m._activeHoles = true;
            continue;
        }
        if (r.word() == plainRunning && r.transformMove && !r.hasCustomEase && !r.parent) [[likely]] {
            StepPlainMove(r, r.elapsed + scaled, *objects);
            continue;
        }
        if (!r.alive || r.parent) {
            m._activeHoles = true;
            continue;
        }
        if (!r.playing || r.complete) continue;
        const double step = r.realtime ? unscaled : scaled;
        if (step <= 0.0) continue;
        if (r.delayDone && r.started) [[likely]]
            GotoInline(r, r.elapsed + step);
        else
            AdvanceToStart(r, step);
    }
}

}  // namespace engine
