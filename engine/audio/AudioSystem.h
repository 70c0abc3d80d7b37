#pragma once
// Plays what the audio sources play, through SDL2's audio. At the end of each frame it takes every
// source's new plays (clip, one-shot or not, pitch) and starts a voice with the clip's samples,
// found by the clip's name among the sounds handed over; each frame a voice follows its source's
// volume (a one-shot times its own scale), mute, pitch and the listener's volume and pause, and
// ends with its samples, when its source stops playing its clip, or when the source goes away.
// Without an output device (headless, CI) all of that still runs, silently, after one info line.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/RecentList.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Engine;

// A voice as it started: what tests and the developer read back.
struct AudioVoiceRecord {
    std::string clip;
    float volume = 1.0f;  // the source's volume (times the one-shot's scale) at the start
    float pitch = 1.0f;
    bool oneShot = false;
};

class AudioSystem : public Subsystem {
public:
    static constexpr size_t kPlayedKept = 64;
    static constexpr int kDeviceRate = 44100;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio (created on first use), or null without one.
    static AudioSystem& Get();
    static AudioSystem* Find();

    // The samples (mono, -1 to 1, at `sampleRate`) a clip of that name plays; a repeat replaces.
    void SetSound(const std::string& name, std::vector<float> samples, int sampleRate = ToneSynth::kSampleRate);
    bool HasSound(const std::string& name) const { return _sounds.contains(name); }

    // Opens the default output device (SDL_AUDIODRIVER picks the driver). False, with one info
    // line, where there is none: the game runs silent.
    bool OpenDevice();
    void CloseDevice();
    bool deviceOpen() const { return _device != 0; }

    // The voices started, oldest first (the last kPlayedKept of them).
    const RecentList<AudioVoiceRecord, kPlayedKept>& played() const { return _played; }
    int voiceCount() const { return static_cast<int>(_voices.size()); }
    // Mixes `frames` samples of every voice into `out` (what the device's thread calls; tests may too).
    void Mix(float* out, int frames);

    uint32_t stages() const override;
    void Run(FrameStage stage) override;
    void OnObjectDestroyed(Object& object) override;
    void OnShutdown() override;

private:
    struct Sound {
        std::vector<float> samples;
        int rate = ToneSynth::kSampleRate;
    };
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<const Sound> sound;
        double position = 0.0;  // in the sound's samples
        float step = 1.0f;      // samples of the sound per device sample
        float gain = 1.0f;
        float scale = 1.0f;  // a one-shot's own scale
        bool oneShot = false;
        bool loop = false;
        bool held = false;  // the listener's pause: no sound, no progress
        bool done = false;
    };
    void TakeNewPlays();
    void Start(AudioSource& source, const AudioPlayRecord& play);
    void FollowSources();
    static void Callback(void* self, uint8_t* stream, int bytes);

    std::map<std::string, std::shared_ptr<const Sound>, std::less<>> _sounds;
    std::unordered_map<uint32_t, int> _seenPlays;  // by source id
    std::unordered_set<std::string> _missingLogged;
    std::vector<Voice> _voices;
    RecentList<AudioVoiceRecord, kPlayedKept> _played;
    uint32_t _device = 0;
    bool _sdlAudio = false;
};

}  // namespace engine
