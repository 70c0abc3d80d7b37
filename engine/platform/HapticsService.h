#pragma once
// Stand-in for the haptics facility: the nine presets (numbers 0-8, named as the facility names
// them) and the emphasis pulse (amplitude, frequency, each 0-1), with the facility's own on/off
// switch. Nothing vibrates; every preset and pulse played is recorded (played()). Main thread only.
#include <string>
#include <vector>

#include "engine/storage/EnumNames.h"

namespace engine {

class Engine;

enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};
ZS_JSON_ENUM(HapticPreset, {HapticPreset::Selection, "Selection"}, {HapticPreset::Success, "Success"},
             {HapticPreset::Warning, "Warning"}, {HapticPreset::Failure, "Failure"},
             {HapticPreset::LightImpact, "LightImpact"}, {HapticPreset::MediumImpact, "MediumImpact"},
             {HapticPreset::HeavyImpact, "HeavyImpact"}, {HapticPreset::RigidImpact, "RigidImpact"},
             {HapticPreset::SoftImpact, "SoftImpact"})

struct HapticPlay {
    enum class Kind { Preset, Emphasis };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::Selection;  // for a preset
    float amplitude = 0.0f;                         // for a pulse
    float frequency = 0.0f;
    int frame = 0;
};

struct HapticsSettings {
    bool enabled = true;
};

class HapticsService {
public:
    explicit HapticsService(Engine& engine);

    void ApplySettings(const HapticsSettings& settings) { _enabled = settings.enabled; }

    void PlayPreset(HapticPreset preset);
    // By number; a number outside 0-8 is logged and plays nothing. False when nothing played.
    bool PlayPreset(int number);
    // Amplitude and frequency are clamped to 0-1.
    void PlayEmphasis(float amplitude, float frequency);

    // The facility's switch: while off nothing plays.
    void SetHapticsEnabled(bool enabled) { _enabled = enabled; }
    bool hapticsEnabled() const { return _enabled; }

    const std::vector<HapticPlay>& played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    Engine& _engine;
    std::vector<HapticPlay> _played;
    bool _enabled = true;
};

}  // namespace engine
