/*
 * Converts the volume to decibels on each update and writes it to the mixer if one is set.
 */
#include "framework/ui/AudioVolumeSetter.h"

#include <cmath>

namespace ZorvStudio {

float AudioVolumeSetter::ToDecibels(float volume) {
    // The logarithm of 0 is minus infinity, so zero and below take the fixed floor; 1 gives 0 dB
    // and 0.1 gives -20.
    return volume > 0.0f ? 20.0f * std::log10(volume) : kSilentDecibels;
}

void AudioVolumeSetter::Update() {
    if (mixer) mixer->SetFloat(parameterName, ToDecibels(variable));
}

}  // namespace ZorvStudio
