/*
 * Drives one music track on its linked audio source. Initialize must run before the fades, because
 * it records the volume they rise to or fall from. Playing, muting and fading are separate, so a
 * track can run on unheard. Without a source, each operation logs an error and changes nothing.
 */
#include "game/state/managers/SoundGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "game/state/saved/SavedSwitches.h"

namespace Game::Scripts::Managers {

engine::AudioSource* SoundGroup::Source() const {
    engine::AudioSource* s = source.Get();
    if (!s) {
        engine::Log::Error(engine::StrCat("SoundGroup ", gameObject()->name(),
                                          ": no audio source is linked; set its source. Nothing played."));
    }
    return s;
}

void SoundGroup::Initialize() {
    engine::AudioSource* s = Source();
    if (!s) return;
    s->SetClip(clip);
    // Read before any fade touches the source; read later, a half-faded volume would become the
    // new full level.
    _volume = s->volume();
}

void SoundGroup::SetSound(bool state, bool playFromBeginning) {
    engine::AudioSource* s = Source();
    if (!s) return;
    s->SetMute(!MusicSwitchOn());
    if (!state) return;
    // With playFromBeginning false, the first selection plays and later ones leave the source as
    // it is.
    if (playFromBeginning || !_isPlayedOnce) {
        s->Play();
        _isPlayedOnce = true;
    }
}

void SoundGroup::FadeIncreaseVolume(bool state, float duration, int id) {
    engine::AudioSource* s = Source();
    if (!s) return;
    // Jumps to the starting level first, so a fade cut short elsewhere cannot shift this one: with
    // a full volume of 0.8, fading in runs 0 to 0.8 and fading out 0.8 to 0.
    s->SetVolume(state ? 0.0f : _volume);
    // The tween can outlive the source, so both lambdas hold a Ref and test it on each use.
    engine::Ref<engine::AudioSource> target = s;
    engine::Tweens::To([target] { return target ? target->volume() : 0.0f; },
                       [target](float v) {
                           if (target) target->SetVolume(v);
                       },
                       state ? _volume : 0.0f, duration)
        .SetId(id)
        .SetTarget(s);
}

void SoundGroup::RestartSound() {
    if (engine::AudioSource* s = Source()) s->Play();
}

}  // namespace Game::Scripts::Managers
