/*
 * Writes the options of a tween or sequence into its pooled record, the same one TweenTimeline
 * steps. Each setter looks the record up through Record(), changes nothing when that gives null,
 * and returns the handle either way, so a chain goes on. The delay, loop and auto-kill setters
 * also leave a record alone once it has a parent sequence.
 */
#include "engine/tween/TweenSettings.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {

// A nested tween's timing was fixed when it was added to its sequence.
bool TimingLocked(const TweenRecord& r, const char* what) {
    // parent is a record index + 1, so 0 means the tween is outermost.
    if (!r.parent) return false;
    Log::Warning(StrCat(what, " on a tween inside a sequence is ignored; set it before adding the tween."));
    return true;
}

}  // namespace

template <typename Self>
Self TweenSettings<Self>::SetEase(Ease ease) const {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        // Eased tests hasCustomEase first, so a leftover flag would hide the named ease.
        r->hasCustomEase = false;
        r->customEase.Reset();
    }
    return self();
}

template <typename Self>
Self TweenSettings<Self>::SetEase(EaseCurve curve) const {
    TweenRecord* r = Record();
    if (!r) return self();
    // Once the flag is set, Eased calls the curve unchecked, so an empty one must not get in.
    if (!curve) {
        Log::Warning("SetEase got an empty curve; the tween keeps its ease.");
        return self();
    }
    r->customEase = std::move(curve);
    r->hasCustomEase = true;
    return self();
}

template <typename Self>
Self TweenSettings<Self>::SetDelay(float seconds) const {
    TweenRecord* r = Record();
    if (!r || TimingLocked(*r, "SetDelay")) return self();
    if (r->started) {
        Log::Warning("SetDelay on a tween that has begun is ignored.");
        return self();
    }
    // The comparison is false for negative and NaN input, so both give 0.
    r->delay = seconds > 0.0f ? seconds : 0.0f;
    return self();
}

template <typename Self>
Self TweenSettings<Self>::SetLoops(int loops, LoopType type) const {
    TweenRecord* r = Record();
    if (!r || TimingLocked(*r, "SetLoops")) return self();
    // The timeline takes a negative count as endless: -5 is stored as -1, 0 becomes 1 and 3 stays
    // 3.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
    return self();
}

template <typename Self>
Self TweenSettings<Self>::SetUpdate(bool unscaledTime) const {
    // realtime is part of the word compared with kPlainRunning, so unscaled tweens take the walk's
    // general path.
    if (TweenRecord* r = Record()) r->realtime = unscaledTime;
    return self();
}

template <typename Self>
Self TweenSettings<Self>::SetId(int id) const {
    if (TweenRecord* r = Record()) {
        r->id = id;
        r->hasId = true;
    }
    return self();
}

template <typename Self>
Self TweenSettings<Self>::SetTarget(Object* target) const {
    TweenRecord* r = Record();
    if (!r) return self();
    // A transform move casts its target to Transform unchecked, so another kind of object must not
    // replace it.
    if (r->targetLocked) {
        Log::Warning("SetTarget on a shortcut tween is ignored: it already targets the object it animates.");
        return self();
    }
    TweenManager::Get().SetTarget(*r, target, false);
    return self();
}

template <typename Self>
Self TweenSettings<Self>::SetAutoKill(bool autoKill) const {
    TweenRecord* r = Record();
    if (r && !TimingLocked(*r, "SetAutoKill")) r->autoKill = autoKill;
    return self();
}

template <typename Self>
Self TweenSettings<Self>::OnStart(TweenCallback callback) const {
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return self();
}

template <typename Self>
Self TweenSettings<Self>::OnUpdate(TweenCallback callback) const {
    if (TweenRecord* r = Record()) {
        r->onUpdate = std::move(callback);
        // Tested on the stored member, as callback has been moved from; an empty callback clears
        // the flag.
        r->hasOnUpdate = static_cast<bool>(r->onUpdate);
    }
    return self();
}

template <typename Self>
Self TweenSettings<Self>::OnStepComplete(TweenCallback callback) const {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
    return self();
}

template <typename Self>
Self TweenSettings<Self>::OnComplete(TweenCallback callback) const {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return self();
}

template <typename Self>
Self TweenSettings<Self>::OnKill(TweenCallback callback) const {
    if (TweenRecord* r = Record()) r->onKill = std::move(callback);
    return self();
}

template <typename Self>
Self TweenSettings<Self>::OnTargetLost(TweenCallback callback) const {
    if (TweenRecord* r = Record()) r->onTargetLost = std::move(callback);
    return self();
}

// The bodies are only in this .cpp, so another handle type needs its own line here to link.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

}  // namespace engine
