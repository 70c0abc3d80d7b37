#pragma once
// One synthesised note: a wave sliding from one pitch to another over its length, with a short
// attack and a fade at its end.
namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float seconds = 0.1f;
    float volume = 0.5f;
    float attack = 0.005f;  // seconds to full volume
    float release = 0.05f;  // seconds of fade at the end
};

}  // namespace engine
