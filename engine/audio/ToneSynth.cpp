/*
 * Builds each tone sample by sample from a running phase, a wave shape and a volume envelope, and
 * appends it to one buffer. The phase starts again with each tone, while the noise state carries
 * on through the whole call.
 */
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

std::vector<float> ToneSynth::Render(const std::vector<Tone>& tones, int sampleRate) {
    std::vector<float> out;
    uint32_t noise = 0x12345678u;
    const double twoPi = 6.283185307179586;
    for (const Tone& tone : tones) {
        if (!(tone.seconds > 0.0f) || !std::isfinite(tone.seconds)) continue;
        // A tone is cut at 60 seconds, which bounds the buffer it can ask for.
        const int count = static_cast<int>(std::min(tone.seconds, 60.0f) * static_cast<float>(sampleRate));
        const float from = std::clamp(tone.startHz, 20.0f, 20000.0f), to = std::clamp(tone.endHz, 20.0f, 20000.0f);
        const float volume = std::clamp(tone.volume, 0.0f, 1.0f);
        const float attack = std::max(tone.attack, 1e-4f) * sampleRate,
                    release = std::max(tone.release, 1e-4f) * sampleRate;
        double phase = 0.0;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            // Adding up the phase keeps the wave unbroken while the pitch slides. At 440 Hz and
            // 44100 samples per second, each sample adds about 0.01 of a cycle.
            phase += (from + (to - from) * t) / sampleRate;
            phase -= std::floor(phase);
            float v = 0.0f;
            switch (tone.wave) {
                case Wave::Sine:
                    v = static_cast<float>(std::sin(twoPi * phase));
                    break;
                case Wave::Square:
                    v = phase < 0.5 ? 1.0f : -1.0f;
                    break;
                case Wave::Triangle:
                    v = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
                    break;
                case Wave::Saw:
                    v = static_cast<float>(2.0 * phase - 1.0);
                    break;
                case Wave::Noise:
                    // The state must never be 0, since these shifts would then give 0 for good; a
                    // non-zero state stays non-zero.
                    noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
                    v = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                    break;
            }
            const float envelope =
                std::min({1.0f, static_cast<float>(i) / attack, static_cast<float>(count - i) / release});
            out.push_back(v * volume * envelope);
        }
    }
    return out;
}

}  // namespace engine
