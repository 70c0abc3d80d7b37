/*
 * Plays named effects and switches the background music between groups. Start builds the lookup
 * tables that later calls depend on, so effects and music changes find nothing before it. A music
 * change updates every group's playback, then fades the outgoing and incoming groups under one
 * shared tween id. The music-switch hook re-applies the current choice without restarting a track
 * that has already played.
 */
#include "game/state/managers/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "game/state/GameStateHooks.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/saved/SavedSwitches.h"

namespace Game::Scripts::Managers {

void SoundManager::RegisterInstance() {
    Singleton::RegisterInstance();
    // An instance already marked for destruction must not take the hook, or music switching would
    // go to an object about to vanish.
    if (gameObject()->destroyRequested()) return;
    auto* hooks = ZorvStudio::ArcadeIdleSystem::GameStateHooks::Current();
    if (!hooks) return;
    // The hook may outlive this object, so it holds a Ref and does nothing once the manager is
    // gone.
    engine::Ref<SoundManager> self = this;
    hooks->enableBackgroundMusic = [self](bool enabled) {
        if (self) self->EnableBackgroundMusic(enabled);
    };
}

void SoundManager::Start() {
    for (const SoundItem& item : sounds) {
        // emplace leaves an existing key alone and returns false in second, which is how a repeat
        // is noticed.
        if (!_soundsDictionary.emplace(item.name, item.source).second)
            engine::Log::Error(engine::StrCat("SoundManager: the sound \"", item.name,
                                              "\" is listed twice; the first one is kept. Remove the repeat."));
    }
    for (const engine::Ref<SoundGroup>& group : soundGroups) {
        if (!group) continue;
        if (!_backgroundSoundDictionary.emplace(group->type, group).second)
            engine::Log::Error(engine::StrCat("SoundManager: music type ", static_cast<int>(group->type),
                                              " has two groups; the first one is kept. Remove the repeat."));
    }
    // Walks the list, not the table, so a group whose type was a repeat still gets its clip and
    // full volume.
    for (const engine::Ref<SoundGroup>& group : soundGroups)
        if (group) group->Initialize();
}

void SoundManager::PlaySound(std::string_view soundName, float volume) {
    if (!SoundSwitchOn()) return;
    auto it = _soundsDictionary.find(soundName);
    // An unknown name is ignored without a log, unlike a missing source.
    if (it == _soundsDictionary.end()) return;
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        engine::Log::Error("SoundManager: audioSource is not set; link the effects source. Nothing played.");
        return;
    }
    source->PlayOneShot(it->second);
    // The volume belongs to the shared source, so it also affects effects still sounding and stays
    // until the next call.
    source->SetVolume(volume);
}

void SoundManager::SetBackgroundMusic(MusicType type, bool playFromBeginning, float delay) {
    auto it = _backgroundSoundDictionary.find(type);
    // Checked before any state changes, so a failed request leaves the current type, groups and
    // fades as they were. The second test catches a group destroyed since Start.
    if (it == _backgroundSoundDictionary.end() || !it->second) {
        engine::Log::Error(engine::StrCat("SoundManager.SetBackgroundMusic: music type ", static_cast<int>(type),
                                          " has no sound group; add one to soundGroups. The music is unchanged."));
        return;
    }
    // Stored even while the music switch is off, so turning it on later starts this type.
    _currentMusicType = type;
    _previousSoundGroup = _currentSoundGroup;
    const bool musicOn = MusicSwitchOn();
    for (const engine::Ref<SoundGroup>& group : soundGroups)
        if (group) group->SetSound(musicOn && group->type == type, playFromBeginning);
    _currentSoundGroup = it->second;
    // Must come before the new fades: they share this id, so killing afterwards would stop them
    // too, and not killing would let old fades fight them over the volume.
    engine::Tweens::KillById(SoundTweenId);
    // Empty on the first music change, when there is nothing to fade out.
    if (SoundGroup* previous = _previousSoundGroup.Get()) previous->FadeIncreaseVolume(false, delay, SoundTweenId);
    _currentSoundGroup->FadeIncreaseVolume(true, delay, SoundTweenId);
}

void SoundManager::EnableBackgroundMusic(bool state) {
    // Music starts with the first SetBackgroundMusic; before it the switch only mutes or unmutes.
    const bool started = static_cast<bool>(_currentSoundGroup);
    // playFromBeginning is false, so the selected track continues if it has played before and
    // starts if it has not. SetSound takes the mute from the saved switch, not from state.
    for (const engine::Ref<SoundGroup>& group : soundGroups)
        if (group) group->SetSound(state && started && group->type == _currentMusicType, false);
}

void SoundManager::SetCreativeData(const std::vector<engine::Ref<SoundGroup>>&, bool useMainMusic) {
    if (PersistManager* prefs = PersistManager::Instance()) prefs->SetMusicEnabled(useMainMusic);
}

}  // namespace Game::Scripts::Managers
