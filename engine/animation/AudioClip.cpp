/*
 * Stores a sound's name and length; the explicit finite check is needed because NaN would pass a
 * test for negative values.
 */
#include "engine/animation/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length) : _name(std::move(name)), _length(length) {
    if (!std::isfinite(length) || length < 0.0f) {
        Log::Warning(StrCat("AudioClip '", _name, "': the length must be zero or more seconds; took 0."));
        _length = 0.0f;
    }
}

}  // namespace engine
