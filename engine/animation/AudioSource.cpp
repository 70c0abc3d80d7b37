/*
 * Keeps playback as a few numbers and a short log of plays; no samples are touched here. An
 * accepted Play or PlayOneShot goes through Record, which raises a running count and fills the
 * next slot of the list; the audio system compares that count with the one it saw last to find new
 * plays. Step, called by the animation system, moves the clock on and ends what has run out.
 */
#include "engine/animation/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    _clip = std::move(clip);
    _playing = false;
    _time = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Warning("AudioSource::SetVolume: the volume must be finite; kept the old volume.");
        return;
    }
    _volume = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::Warning("AudioSource::SetPitch: the pitch must be finite; kept the old pitch.");
        return;
    }
    _pitch = Mathf::Clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::Play() {
    if (!_clip) {
        Log::Warning(StrCat("AudioSource::Play on '", gameObject()->name(), "': give the source a clip first."));
        return;
    }
    if (!isActiveAndEnabled()) return;
    _playing = true;
    _paused = false;
    _time = 0.0f;
    Record(*_clip, _volume, false);
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0f;
    _oneShotsLeft.clear();
}

void AudioSource::Pause() { _paused = true; }
void AudioSource::UnPause() { _paused = false; }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning(StrCat("AudioSource::PlayOneShot on '", gameObject()->name(), "': pass a clip to play."));
        return;
    }
    if (!isActiveAndEnabled()) return;
    // A clip of length 0 is still recorded, but it never makes the source count as playing.
    if (clip->length() > 0.0f) _oneShotsLeft.push_back(clip->length());
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    Record(*clip, _volume * scale, true);
    // Record sets the scale to 1, so the one-shot's own must be written after it.
    _recent.back().volumeScale = scale;
}

bool AudioSource::isPlaying() const { return !_paused && (_playing || !_oneShotsLeft.empty()); }

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    _time = Mathf::Clamp(seconds, 0.0f, _clip ? _clip->length() : 0.0f);
}

void AudioSource::Step(float unscaledDelta) {
    if (_paused || !(unscaledDelta > 0.0f)) return;
    // The pitch's sign is dropped, so a negative pitch also runs time forward: at pitch -2, a step
    // of 0.5 s plays 1 s.
    const float played = unscaledDelta * std::fabs(_pitch);
    if (_playing && _clip) {
        const float length = _clip->length();
        _time += played;
        if (_time >= length) {
            if (_loop && length > 0.0f) {
                // The overshoot is kept so that the loop stays in time: with length 1.5, a time of
                // 1.8 becomes 0.3. A length of 0 must not get here, since fmod by 0 gives NaN.
                _time = std::fmod(_time, length);
            } else {
                _playing = false;
                _time = 0.0f;
            }
        }
    }
    for (float& left : _oneShotsLeft) left -= played;
    std::erase_if(_oneShotsLeft, [](float left) { return left <= 0.0f; });
}

void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) {
    ++_playCount;
    // In place: the slot's name keeps its storage.
    AudioPlayRecord& play = _recent.Push();
    // The slot may hold an older play, so every field has to be written.
    play.clip.assign(clip.name());
    play.volume = volume;
    play.pitch = _pitch;
    play.oneShot = oneShot;
    play.muted = _mute;
    play.volumeScale = 1.0f;
}

void AudioSource::OnEnable() {
    AnimationSystem::Get().Register(*this);
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AnimationSystem* system = AnimationSystem::Find()) system->Unregister(*this);
}

}  // namespace engine
