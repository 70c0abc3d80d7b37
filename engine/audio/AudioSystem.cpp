/*
 * Turns the plays logged by audio sources into voices and mixes those voices into mono float
 * output. Once a frame, Run starts voices for new plays, then copies each source's settings into
 * its voices and removes the finished ones. SDL calls Mix on its own thread, so the voice list is
 * shared and Run holds the device lock while changing it. Mix only advances voices and marks them
 * done; without a device, FollowSources advances them by frame time instead.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// ALSA prints its own lines to stderr while SDL looks for a card; on a machine without one that is
// a screen of levelless noise before our single info line. Its default handler is swapped for a
// silent one when the library is there (SDL loads the same copy later).
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SilentAlsaError);
        // Being the initialiser of a static, this runs once, however often opening a device is
        // tried.
        return true;  // the library stays loaded, so the handler stays
    }();
    (void)done;
}

}  // namespace

AudioSystem::AudioSystem(Engine&) {}

AudioSystem::~AudioSystem() { CloseDevice(); }

AudioSystem& AudioSystem::Get() {
    Engine* e = Engine::Current();
    assert(e && "audio needs a running engine");
    return e->GetSubsystem<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindSubsystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetSound(const std::string& name, std::vector<float> samples, int sampleRate) {
    auto sound = std::make_shared<Sound>();
    sound->samples = std::move(samples);
    sound->rate = sampleRate > 0 ? sampleRate : ToneSynth::kSampleRate;
    if (_device) SDL_LockAudioDevice(_device);
    // Voices already running hold the old sound through their own pointer and finish with it; only
    // later starts find the new one.
    _sounds[name] = std::move(sound);
    if (_device) SDL_UnlockAudioDevice(_device);
}

bool AudioSystem::OpenDevice() {
    if (_device) return true;
    if (!_sdlAudio) {
        SilenceAlsa();
        // Has to be set before SDL starts, so that SDL leaves the process's interrupt and
        // terminate signals alone.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(StrCat("Audio: no sound system (", SDL_GetError(), "); the game runs silent."));
            return false;
        }
        _sdlAudio = true;
    }
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The final 0 allows no changes to the format: SDL converts if the hardware differs, so Mix
    // can count on mono floats at kDeviceRate.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!_device) {
        Log::Info(StrCat("Audio: no output device (", SDL_GetError(), "); the game runs silent."));
        // Undoing the start leaves the state as before the call, so a later call can try again
        // from the beginning.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _sdlAudio = false;
        return false;
    }
    // SDL opens a device paused; the callback starts to deliver sound only after this.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioSystem::CloseDevice() {
    // The device goes before the subsystem, and closing it ends the callbacks into this object.
    // Clearing both fields makes a second call harmless, as happens when shutdown is followed by
    // the destructor.
    if (_device) SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _sdlAudio = false;
}

uint32_t AudioSystem::stages() const { return static_cast<uint32_t>(FrameStage::AfterFrame); }

void AudioSystem::Run(FrameStage) {
    // One lock spans both passes: a new voice gets its gain and step from FollowSources before Mix
    // can see it, and the list cannot be reallocated during a mix.
    if (_device) SDL_LockAudioDevice(_device);
    TakeNewPlays();
    FollowSources();
    if (_device) SDL_UnlockAudioDevice(_device);
}

void AudioSystem::OnShutdown() { CloseDevice(); }

void AudioSystem::OnObjectDestroyed(Object& object) { _seenPlays.erase(object.GetInstanceID()); }

void AudioSystem::TakeNewPlays() {
    AnimationSystem* animation = AnimationSystem::Find();
    if (!animation) return;
    for (const Ref<AudioSource>& ref : animation->sources()) {
        AudioSource* source = ref.Get();
        if (!source) continue;
        // A source not met before starts at 0, so plays made before its first visit here are taken
        // too.
        int& seen = _seenPlays[source->GetInstanceID()];
        const int fresh = source->playCount() - seen;
        seen = source->playCount();
        if (fresh <= 0) continue;
        const auto& recent = source->recentPlays();
        // The list keeps fewer plays than the count may show: after 40 plays in one frame, only
        // the 32 kept ones start. With 5 kept and 2 fresh, the loop takes indices 3 and 4.
        const size_t take = std::min(recent.size(), static_cast<size_t>(fresh));
        for (size_t i = recent.size() - take; i < recent.size(); ++i) Start(*source, recent[i]);
    }
}

void AudioSystem::Start(AudioSource& source, const AudioPlayRecord& play) {
    auto found = _sounds.find(play.clip);
    if (found == _sounds.end()) {
        // insert reports true only for a new name, so each missing sound is logged once. The play
        // already counts as seen and will not start later, even if the sound is added.
        if (_missingLogged.insert(play.clip).second)
            Log::Warning(StrCat("Audio: no sound named \"", play.clip,
                                "\" was handed over; add it to the sound table. It plays silent."));
        return;
    }
    // A clip started again replaces the one the source was playing; one-shots overlap.
    if (!play.oneShot)
        for (Voice& v : _voices)
            if (!v.oneShot && v.source.Get() == &source) v.done = true;
    Voice voice;
    voice.source = &source;
    voice.sound = found->second;
    voice.oneShot = play.oneShot;
    voice.loop = !play.oneShot && source.loop();
    voice.scale = play.oneShot ? play.volumeScale : 1.0f;
    _voices.push_back(voice);
    // Its volume as the frame ends: a one-shot followed by a volume change in the same call sounds at the new one.
    AudioVoiceRecord& started = _played.Push();
    started.clip.assign(play.clip);
    started.volume = source.volume() * voice.scale;
    started.pitch = play.pitch;
    started.oneShot = play.oneShot;
}

void AudioSystem::FollowSources() {
    AnimationSystem* animation = AnimationSystem::Find();
    const float listener = animation ? animation->listenerVolume() : 1.0f;
    const bool paused = animation && animation->listenerPaused();
    for (Voice& v : _voices) {
        AudioSource* source = v.source.Get();
        if (!source || !source->isActiveAndEnabled() || (!v.oneShot && !source->isPlaying())) {
            v.done = true;
            continue;
        }
        v.held = paused;
        v.gain = source->mute() ? 0.0f : std::clamp(source->volume() * v.scale * listener, 0.0f, 1.0f);
        // A 22050 Hz sound at pitch 2 gives 2 x 22050 / 44100 = 1 sound sample per device sample.
        // The sign of the pitch is dropped, so voices always move forward.
        v.step = std::fabs(source->pitch()) * static_cast<float>(v.sound->rate) / static_cast<float>(kDeviceRate);
        // Without a device nothing mixes: the voice runs on the frame's real time instead.
        if (!_device && !v.held) {
            // At step 1, a frame of 0.02 s moves the voice on by 882 samples, as many as the
            // device would have taken.
            v.position += v.step * Time::unscaledDeltaTime() * kDeviceRate;
            const double length = static_cast<double>(v.sound->samples.size());
            if (v.position >= length - 1) {
                if (v.loop && length > 1)
                    v.position = std::fmod(v.position, length - 1);
                else
                    v.done = true;
            }
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.done; });
}

void AudioSystem::Mix(float* out, int frames) {
    // Voices are added on top of each other, so the buffer has to start at silence.
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : _voices) {
        if (v.done || v.held) continue;
        const std::vector<float>& samples = v.sound->samples;
        const double length = static_cast<double>(samples.size());
        // Interpolation needs a pair of samples; this also keeps the fmod below from a divisor of
        // 0.
        if (length < 2) {
            v.done = true;
            continue;
        }
        for (int i = 0; i < frames; ++i) {
            // The end is length - 1 because the code below reads samples[at + 1]. In a loop of 5
            // samples, position 4.5 wraps to 0.5.
            if (v.position >= length - 1) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                v.position = std::fmod(v.position, length - 1);
            }
            const size_t at = static_cast<size_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(at));
            // At position 2.25 this takes sample 2 plus a quarter of the way to sample 3.
            out[i] += v.gain * (samples[at] + (samples[at + 1] - samples[at]) * t);
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioSystem::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioSystem*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace engine
