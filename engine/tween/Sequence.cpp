/*
 * Turns each building call into a step at a chosen time on the sequence's record. Each call looks
 * the record up again and does nothing when it is gone, then returns the handle so calls can be
 * chained. Children and callbacks are placed by TweenManager; only AppendInterval edits the length
 * here.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// The live child behind a handle, or null with a log line that says why.
TweenRecord* ChildOf(TweenManager& m, const TweenHandle& tween) {
    TweenRecord* child = m.Resolve(tween.index(), tween.generation());
    if (!child) Log::Warning("Sequence: the tween to add is no longer active; nothing was added.");
    return child;
}

}  // namespace

// The record is checked before the child, so a dead sequence is skipped without the child's
// warning.
Sequence Sequence::Append(const TweenHandle& tween) const {
    if (TweenRecord* r = Record())
        if (TweenRecord* child = ChildOf(*TweenManager::Find(), tween))
            TweenManager::Find()->AddChild(*r, *child, r->duration);
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    if (TweenRecord* r = Record())
        if (TweenRecord* child = ChildOf(*TweenManager::Find(), tween))
            TweenManager::Find()->AddChild(*r, *child, r->lastInsertTime);
    return *this;
}

Sequence Sequence::Insert(float time, const TweenHandle& tween) const {
    if (TweenRecord* r = Record())
        if (TweenRecord* child = ChildOf(*TweenManager::Find(), tween))
            TweenManager::Find()->AddChild(*r, *child, time);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenRecord* r = Record();
    if (!r) return *this;
    // This method changes duration directly, so it has to make the started check itself.
    if (r->started) {
        Log::Warning("Sequence: AppendInterval after the sequence began is ignored.");
        return *this;
    }
    // Leaves lastInsertTime alone, so a following Join still lines up with the earlier step and
    // not with the end of the gap.
    if (seconds > 0.0f) r->duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    // Zero and negative values are ignored, so steps are never asked to move earlier.
    if (TweenRecord* r = Record(); r && seconds > 0.0f) TweenManager::Find()->ShiftSteps(*r, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (TweenRecord* r = Record()) TweenManager::Find()->AddCallback(*r, std::move(callback), r->duration);
    return *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
    if (TweenRecord* r = Record()) TweenManager::Find()->AddCallback(*r, std::move(callback), time);
    return *this;
}

float Sequence::duration() const {
    TweenRecord* r = Record();
    return r ? static_cast<float>(r->duration) : 0.0f;
}

}  // namespace engine
