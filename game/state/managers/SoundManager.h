#pragma once
// Named one-shot effects on one shared source, and the background music: one group per music
// type, cross-faded when the type changes. Both obey the saved switches at every call.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"
#include "game/state/managers/MusicType.h"
#include "game/state/managers/SoundGroup.h"

namespace Game::Scripts::Managers {

struct SoundItem {
    std::string name;
    std::shared_ptr<const engine::AudioClip> source;
};

class SoundManager : public ZorvStudio::Singleton<SoundManager> {
public:
    static constexpr std::string_view kObjectName = "SoundManager";
    static constexpr int SoundTweenId = 98;  // every music fade

    std::vector<SoundItem> sounds;
    std::vector<engine::Ref<SoundGroup>> soundGroups;
    engine::Ref<engine::AudioSource> audioSource;  // the one source for effects
    float soundChangeDelay = 0.4f;

    // Also takes the preferences' music-switch hook.
    void RegisterInstance() override;
    // Builds the tables and initialises the groups; a repeated name or type keeps the first.
    void Start() override;

    // Sound switch on and a known name: one one-shot, then the shared source takes the volume.
    void PlaySound(std::string_view soundName, float volume);
    void SetBackgroundMusic(MusicType type, bool playFromBeginning, float delay);
    void EnableBackgroundMusic(bool state);
    // The promotional mode: stores the music switch (which switches the music and saves).
    void SetCreativeData(const std::vector<engine::Ref<SoundGroup>>& groups, bool useMainMusic);

    MusicType currentMusicType() const { return _currentMusicType; }
    SoundGroup* currentSoundGroup() const { return _currentSoundGroup.Get(); }
    SoundGroup* previousSoundGroup() const { return _previousSoundGroup.Get(); }

private:
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> _soundsDictionary;
    std::map<MusicType, engine::Ref<SoundGroup>> _backgroundSoundDictionary;
    MusicType _currentMusicType = MusicType::Default;
    engine::Ref<SoundGroup> _currentSoundGroup;
    engine::Ref<SoundGroup> _previousSoundGroup;
};

}  // namespace Game::Scripts::Managers
