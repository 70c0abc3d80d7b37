/*
 * Sets options that are valid only before a tween begins; a dead handle is a no-op.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

Tween Tween::SetRelative(bool relative) const {
    TweenRecord* r = Record();
    if (!r) return *this;
    if (r->started || r->fromApplied) {
        Log::Warning("SetRelative after the tween began (or after From) is ignored.");
        return *this;
    }
    r->relative = relative;
    return *this;
}

Tween Tween::From() const {
    TweenRecord* r = Record();
    if (!r) return *this;
    if (r->started || r->fromApplied) {
        Log::Warning("From on a tween that has begun (or is already reversed) is ignored.");
        return *this;
    }
    // A tween without a target passes null to the plugin, while one whose target is gone is left
    // untouched.
    Object* target = r->hasTarget ? r->target.Get() : nullptr;
    if (r->hasTarget && !target) return *this;
    if (!r->plugin->From(target, r->relative)) {
        Log::Warning("From is not available for this kind of tween (jump, punch, shake, axis rotation).");
        return *this;
    }
    // Set only once the plugin has agreed, so a refused From leaves the tween running forwards and
    // SetRelative still usable.
    r->fromApplied = true;
    return *this;
}

}  // namespace engine
