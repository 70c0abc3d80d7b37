/*
 * Keeps a list of named floats, each with a live value and the value it was exposed with. A name
 * must go through ExposeParameter first; the other calls then find its entry with a linear scan
 * and read or change it in place.
 */
#include "engine/animation/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {}

bool AudioMixer::ExposeParameter(std::string name, float value) {
    for (const Parameter& p : _parameters) {
        if (p.name == name) {
            Log::Warning(StrCat("AudioMixer '", _name, "': '", name, "' is exposed already."));
            return false;
        }
    }
    if (!std::isfinite(value)) {
        Log::Warning(StrCat("AudioMixer '", _name, "': '", name, "' needs a finite value."));
        return false;
    }
    _parameters.push_back({std::move(name), value, value});
    return true;
}

// The pointer leads into the vector, so use it before another parameter is exposed.
AudioMixer::Parameter* AudioMixer::Find(std::string_view name, const char* call) const {
    for (const Parameter& p : _parameters)
        if (p.name == name) return const_cast<Parameter*>(&p);
    // The set is shared by all callers: a name missed by GetFloat is not logged again by SetFloat.
    if (_warned.insert(std::string(name)).second)
        Log::Warning(
            StrCat("AudioMixer::", call, " on '", _name, "': no exposed parameter '", name, "'; expose it first."));
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    Parameter* p = Find(name, "SetFloat");
    if (!p) return false;
    if (!std::isfinite(value)) {
        Log::Warning(StrCat("AudioMixer::SetFloat on '", _name, "': '", name, "' needs a finite value; kept it."));
        return false;
    }
    p->value = value;
    return true;
}

// On failure the caller's value is left as it was.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = Find(name, "GetFloat");
    if (!p) return false;
    value = p->value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    Parameter* p = Find(name, "ClearFloat");
    if (!p) return false;
    p->value = p->exposedValue;
    return true;
}

}  // namespace engine
