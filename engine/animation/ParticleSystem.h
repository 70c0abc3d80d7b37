#pragma once
// A particle emitter that simulates its particles as points, so scripts and tests can see what
// it emits: count, positions, lifetimes, sizes and colours. Particles start at the system's
// position moving along its forward axis at startSpeed, fall with gravityModifier x 9.81 units/s²,
// and live startLifetime seconds in world space.
//
// Play starts (or resumes) emission; while playing, time runs to duration and, unless looping,
// the system then stops by itself. Stop ends emission at once (isPlaying false, isStopped true);
// the particles already out finish their lives unless the stop clears them. With withChildren,
// Play, Stop, Pause and Clear also reach particle systems on child objects.
// playOnAwake plays when the component is enabled; configure it inside a build batch (as scenes
// and prefabs are) so that play-on-awake sees the settings. Disabling stops and clears.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float size = 1.0f;
    Color color = Color::white;
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        float gravityModifier = 0.0f;
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
    };
    // A velocity added to every particle's own, and a factor on the sum.
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float speedModifier = 1.0f;
    };

    MainModule main;
    EmissionModule emission;
    VelocityOverLifetimeModule velocityOverLifetime;

    // Ignored on an inactive or disabled system.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return isPlaying() && emission.enabled; }
    // Playing, or particles still alive (on children too, with withChildren).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // One frame of simulation (the animation system calls this).
    void Step(float scaledDelta, float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <typename F>
    void WithChildren(bool withChildren, F&& action);
    void MoveParticles(float dt);
    void Emit(float dt);
    void Spawn(int count);

    State _state = State::Stopped;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    std::vector<Particle> _particles;
};

}  // namespace engine
