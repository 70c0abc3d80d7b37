#pragma once
// One music track: its clip on its own source. A group that is not selected keeps playing
// (muted or faded), so returning to it continues its track.
#include <memory>

#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/state/managers/MusicType.h"

namespace Game::Scripts::Managers {

class SoundGroup : public engine::Behaviour {
public:
    MusicType type = MusicType::Default;
    std::shared_ptr<const engine::AudioClip> clip;
    engine::Ref<engine::AudioSource> source;

    // The source takes the clip; its designer volume becomes the full volume of fades.
    void Initialize();
    // Muted exactly while the music switch is off; with state, plays from the start or, without
    // playFromBeginning, only the first time so a running track continues.
    void SetSound(bool state, bool playFromBeginning);
    // Volume 0 -> full (state) or full -> 0 over duration seconds, under the tween id.
    void FadeIncreaseVolume(bool state, float duration, int id);
    void RestartSound();

    bool isPlayedOnce() const { return _isPlayedOnce; }
    float fullVolume() const { return _volume; }

private:
    engine::AudioSource* Source() const;

    bool _isPlayedOnce = false;
    float _volume = 1.0f;
};

}  // namespace Game::Scripts::Managers
