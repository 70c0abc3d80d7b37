/*
 * Reads the sound file into a table of named tone lists, each with its total length, and renders
 * them into the audio system on request. One bad entry empties the whole result, so callers see
 * every sound or none. The shared table is read on first use and kept, and lengths are added up at
 * load so that a lookup by name needs no synthesis.
 */
#include "content/audio/SoundTable.h"

#include "content/data/DataReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneSynth.h"

namespace Game::Content {

namespace {

// Built on the first call and kept. Names match exactly, capitals included, so "sine" is refused.
const std::map<std::string, engine::Wave, std::less<>>& Waves() {
    static const std::map<std::string, engine::Wave, std::less<>> waves = {{"Sine", engine::Wave::Sine},
                                                                           {"Square", engine::Wave::Square},
                                                                           {"Triangle", engine::Wave::Triangle},
                                                                           {"Saw", engine::Wave::Saw},
                                                                           {"Noise", engine::Wave::Noise}};
    return waves;
}

}  // namespace

SoundTable SoundTable::Load(const std::string& file) {
    SoundTable table;
    DataReader reader(file);
    std::optional<engine::Json> document = reader.Open();
    // A file that cannot be opened gives an empty table, not an error to the caller.
    if (!document) return table;
    auto sounds = document->find("sounds");
    if (sounds == document->end() || !sounds->is_object()) {
        reader.Fail("sounds", "is missing or not an object");
        return table;
    }
    for (auto it = sounds->begin(); reader.ok() && it != sounds->end(); ++it) {
        const std::string path = DataReader::Join("sounds", it.key());
        SoundEntry entry;
        reader.Optional(*it, "music", path, entry.music);
        const engine::Json* tones = reader.RequireArray(*it, "tones", path);
        // A missing tone list leaves the pointer null, which skips the loop.
        for (size_t i = 0; tones && reader.ok() && i < tones->size(); ++i) {
            const engine::Json& t = (*tones)[i];
            const std::string at = DataReader::Index(DataReader::Join(path, "tones"), i);
            engine::Tone tone;
            std::string wave;
            reader.Require(t, "wave", at, wave);
            auto known = Waves().find(wave);
            if (reader.ok() && known == Waves().end())
                reader.Fail(DataReader::Join(at, "wave"), "names no wave (\"" + wave + "\")");
            // Leaves before the lookup result is used, since it may be the map's end.
            if (!reader.ok()) break;
            tone.wave = known->second;
            reader.Require(t, "from", at, tone.startHz);
            // The end pitch starts as a copy, so a tone from 440 without "to" holds 440 and one
            // with "to" 880 slides up.
            tone.endHz = tone.startHz;
            reader.Optional(t, "to", at, tone.endHz);
            reader.Require(t, "seconds", at, tone.seconds);
            reader.Optional(t, "volume", at, tone.volume);
            reader.Optional(t, "attack", at, tone.attack);
            reader.Optional(t, "release", at, tone.release);
            // Refuses zero and negative lengths.
            reader.AtLeast(DataReader::Join(at, "seconds"), tone.seconds, 0.001f);
            // Lengths add up, as the tones follow one another: 0.2 and 0.3 seconds give 0.5.
            entry.seconds += tone.seconds;
            entry.tones.push_back(tone);
        }
        table.sounds.emplace(it.key(), std::move(entry));
    }
    // The reader logged the fault: no sounds rather than half a table.
    if (!reader.ok()) return SoundTable{};
    return table;
}

const SoundTable& SoundTable::Shared() {
    // The folder is fixed at build time, so this ignores any other data folder passed to the
    // scenes.
    static const SoundTable table = Load(std::string(ZS_CONTENT_DIR) + "/audio/Sounds.json");
    return table;
}

void SoundTable::HandTo(engine::AudioSystem& audio) const {
    // A name the audio system already has is skipped, so its sound is not replaced and a second
    // call renders nothing again.
    for (const auto& [name, entry] : sounds)
        if (!audio.HasSound(name)) audio.SetSound(name, engine::ToneSynth::Render(entry.tones));
}

float SoundTable::Seconds(const std::string& name) const {
    // An unknown name is not reported as a fault here.
    auto found = sounds.find(name);
    return found == sounds.end() ? 0.0f : found->second.seconds;
}

}  // namespace Game::Content
