#pragma once
// Every sound the game plays, by the name the game asks for it: synthesised at start from the
// tones in content/audio/Sounds.json (read once). A file that cannot be read is logged once and
// the game runs without those sounds.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Tone.h"

namespace engine {
class AudioSystem;
}

namespace Game::Content {

struct SoundEntry {
    std::vector<engine::Tone> tones;
    bool music = false;  // a background tune, not an effect the sound manager plays by name
    float seconds = 0.0f;
};

class SoundTable {
public:
    std::map<std::string, SoundEntry, std::less<>> sounds;

    static const SoundTable& Shared();
    static SoundTable Load(const std::string& file);

    // Synthesises every sound into the audio system.
    void HandTo(engine::AudioSystem& audio) const;
    // The length of a sound, 0 for one not in the table.
    float Seconds(const std::string& name) const;
};

}  // namespace Game::Content
