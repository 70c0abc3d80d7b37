#pragma once
// Runs the enabled animators, particle systems and audio sources once a frame, after every
// Update (so parameters set in Update are seen the same frame), in the order they were enabled.
// Animators and particles use scaled time (particles may ask for unscaled); audio always plays on
// unscaled time, so a stopped time scale does not stop sounds. Also keeps the listener's state.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator;
class AudioSource;
class Engine;
class ParticleSystem;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(Engine& engine);

    // The current engine's system (created on first use), or null without one.
    static AnimationSystem& Get();
    static AnimationSystem* Find();

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(ParticleSystem& particles);
    void Unregister(ParticleSystem& particles);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    // The enabled sources, in enable order (entries may read as null once destroyed).
    const std::vector<Ref<AudioSource>>& sources() const { return _sources; }

    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume) { _listenerVolume = volume; }
    bool listenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused) { _listenerPaused = paused; }

    uint32_t stages() const override;
    void Run(FrameStage stage) override;

private:
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<ParticleSystem>> _particles;
    std::vector<Ref<AudioSource>> _sources;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
};

}  // namespace engine
