#pragma once
// Renders tones into mono float samples, one after another. Deterministic: the noise wave comes
// from a fixed sequence, so the same tones always give the same samples.
#include <vector>

#include "engine/audio/Tone.h"

namespace engine {

class ToneSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Tones with a length not above 0 (or not a number) are skipped; frequencies are clamped to
    // [20, 20000] Hz and volumes to [0, 1].
    static std::vector<float> Render(const std::vector<Tone>& tones, int sampleRate = kSampleRate);
};

}  // namespace engine
