#pragma once
// A sound player that keeps and reports what it plays; nothing reaches a speaker.
// Playback runs on unscaled time at |pitch| times real speed, so a clip of length L ends after
// L / |pitch| real seconds (pitch 0 holds it); the listener's pause holds every source.
// isPlaying covers the clip started with Play and the one-shots still sounding; Pause holds
// both, Stop ends both. Play always starts the clip from its beginning. One-shots overlap each
// other and the clip, and do not touch clip or time. Each Play and PlayOneShot is recorded
// (clip name, volume and pitch at that moment) in recentPlays, the last kRecentPlays of them.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RecentList.h"

namespace engine {

struct AudioPlayRecord {
    std::string clip;
    float volume = 1.0f;  // the source's volume, times the one-shot's scale
    float pitch = 1.0f;
    bool oneShot = false;
    bool muted = false;
    float volumeScale = 1.0f;  // a one-shot's own scale, which the source's volume multiplies while it sounds
};

class AudioSource : public Behaviour {
public:
    static constexpr size_t kRecentPlays = 32;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return _volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    // Clamped to [-3, 3].
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }

    // Plays the clip from its start; without a clip, logs how to fix the call.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return _time; }
    // Clamped into the clip.
    void SetTime(float seconds);

    int playCount() const { return _playCount; }
    const RecentList<AudioPlayRecord, kRecentPlays>& recentPlays() const { return _recent; }

    // Advances playback by unscaled seconds (the animation system calls this).
    void Step(float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Record(const AudioClip& clip, float volume, bool oneShot);

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;

    bool _playing = false;
    bool _paused = false;
    float _time = 0.0f;
    std::vector<float> _oneShotsLeft;  // clip seconds still to play
    int _playCount = 0;
    RecentList<AudioPlayRecord, kRecentPlays> _recent;
};

}  // namespace engine
