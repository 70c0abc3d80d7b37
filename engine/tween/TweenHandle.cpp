/*
 * Looks the record up again on each call and leaves the work to the manager, so a handle to a dead
 * tween makes the controls do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenRecord* TweenHandle::Record() const {
    if (_generation == 0) return nullptr;
    TweenManager* m = TweenManager::Find();
    return m ? m->Resolve(_index, _generation) : nullptr;
}

bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    TweenRecord* r = Record();
    if (!r) return false;
    // Pausing is stored on the outermost sequence, so playing is read there, while completion is
    // the tween's own. Find cannot be null here, because Record has just gone through it.
    const TweenRecord& root = TweenManager::Find()->Root(*r);
    return root.playing && !r->complete;
}

bool TweenHandle::IsComplete() const {
    TweenRecord* r = Record();
    return r && r->complete;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenRecord* r = Record()) TweenManager::Find()->Kill(*r, complete);
}

void TweenHandle::Complete() const {
    if (TweenRecord* r = Record()) TweenManager::Find()->Complete(*r);
}

void TweenHandle::Pause() const {
    if (TweenRecord* r = Record()) TweenManager::Find()->SetPlaying(*r, false);
}

void TweenHandle::Play() const {
    if (TweenRecord* r = Record()) TweenManager::Find()->SetPlaying(*r, true);
}

WaitUntil TweenHandle::operator co_await() const {
    // The condition holds its own copy, so the wait does not depend on this handle object staying
    // alive.
    const TweenHandle handle = *this;
    return WaitUntil([handle] { return !handle.IsActive() || handle.IsComplete(); });
}

}  // namespace engine
