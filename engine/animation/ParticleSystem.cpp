/*
 * Runs a point-particle emitter as a small state machine: Play, Stop and Pause change the state,
 * and Step advances the particles and then emits new ones while playing. The control calls share
 * one tree walk that can apply an action to every system on the object and below it. Emission
 * turns a rate into whole particles by carrying the fraction from step to step.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kGravity = -9.81f;
}

namespace {
// The object's systems, then its children's, depth first; walked in place, since the actions only
// change the systems' own state and a played effect would otherwise list them every call.
template <typename F>
void EachSystem(GameObject& go, F& action) {
    for (const auto& c : go.components())
        if (auto* system = dynamic_cast<ParticleSystem*>(c.get())) action(*system);
    for (Transform* child : go.transform()->children()) EachSystem(*child->gameObject(), action);
}
}  // namespace

template <typename F>
void ParticleSystem::WithChildren(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // The walk starts at the object itself, so it reaches this system and any other on the same
    // object before the children.
    EachSystem(*gameObject(), action);
}

void ParticleSystem::Play(bool withChildren) {
    WithChildren(withChildren, [](ParticleSystem& ps) {
        if (!ps.isActiveAndEnabled() || ps._state == State::Playing) return;
        // Only a stopped system starts its cycle again; a paused one goes on with its time and its
        // fraction of a particle.
        if (ps._state == State::Stopped) {
            ps._time = 0.0f;
            ps._emitDebt = 0.0f;
        }
        ps._state = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    WithChildren(withChildren, [behavior](ParticleSystem& ps) {
        // This also applies to a paused system, whose remaining particles then move again, since
        // Step holds only the paused state.
        ps._state = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps._particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    WithChildren(withChildren, [](ParticleSystem& ps) {
        if (ps._state == State::Playing) ps._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    WithChildren(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

namespace {
// Walks the object and its children in place: callers ask every frame, so nothing is listed.
bool AnyAlive(const GameObject& go) {
    // Each system is asked about itself alone, because this walk already covers the children.
    for (const auto& c : go.components())
        if (auto* system = dynamic_cast<const ParticleSystem*>(c.get()); system && system->IsAlive(false)) return true;
    for (Transform* child : go.transform()->children())
        if (AnyAlive(*child->gameObject())) return true;
    return false;
}
}  // namespace

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return isPlaying() || !_particles.empty();
    return AnyAlive(*gameObject());
}

void ParticleSystem::Step(float scaledDelta, float unscaledDelta) {
    if (_state == State::Paused) return;
    float dt = (main.useUnscaledTime ? unscaledDelta : scaledDelta) * main.simulationSpeed;
    if (!(dt > 0.0f)) return;
    // Moving comes first, so expired particles make room under the limit and new ones stay at
    // their origin with a full lifetime until the next step.
    MoveParticles(dt);
    if (_state == State::Playing) Emit(dt);
}

void ParticleSystem::MoveParticles(float dt) {
    const VelocityOverLifetimeModule& extra = velocityOverLifetime;
    for (Particle& p : _particles) {
        p.remainingLifetime -= dt;
        p.velocity.y += kGravity * main.gravityModifier * dt;
        Vector3 v = p.velocity;
        // The extra velocity goes into a copy, so it does not build up over the steps as gravity
        // does in p.velocity.
        if (extra.enabled) v = (v + Vector3{extra.x, extra.y, extra.z}) * extra.speedModifier;
        p.position += v * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::Emit(float dt) {
    float duration = main.duration > 0.0f ? main.duration : 0.0f;
    // Without looping, only the part of the step inside the duration emits.
    float emitting = main.loop ? dt : std::min(dt, duration - _time);
    if (emission.enabled && emission.rateOverTime > 0.0f && emitting > 0.0f) {
        // At 10 per second and steps of 0.016 s, the debt grows by 0.16; the seventh step reaches
        // 1.12, spawns one particle and keeps 0.12.
        _emitDebt += emission.rateOverTime * emitting;
        int whole = static_cast<int>(std::floor(_emitDebt));
        _emitDebt -= static_cast<float>(whole);
        Spawn(whole);
    }
    _time += dt;
    if (_time < duration) return;
    if (main.loop && duration > 0.0f) {
        _time = std::fmod(_time, duration);
    } else {
        _time = duration;
        _state = State::Stopped;
    }
}

void ParticleSystem::Spawn(int count) {
    if (!(main.startLifetime > 0.0f)) return;
    // The limit may have been lowered below the live count, hence the floor at 0. With a limit of
    // 1000 and 998 alive, a request for 5 spawns 2; the other 3 are dropped, as their debt is
    // already paid.
    int room = std::max(0, main.maxParticles - particleCount());
    count = std::min(count, room);
    Transform* t = transform();
    Vector3 origin = t->position();
    Vector3 velocity = t->forward() * main.startSpeed;
    for (int i = 0; i < count; ++i)
        _particles.push_back(
            {origin, velocity, main.startLifetime, main.startLifetime, main.startSize, main.startColor});
}

void ParticleSystem::OnEnable() {
    // Room for every particle the system may hold, taken once: emitting then allocates nothing.
    if (main.maxParticles > 0) _particles.reserve(static_cast<size_t>(main.maxParticles));
    AnimationSystem::Get().Register(*this);
    // Only this system is played; the children are left to their own OnEnable.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    _state = State::Stopped;
    _particles.clear();
    if (AnimationSystem* system = AnimationSystem::Find()) system->Unregister(*this);
}

}  // namespace engine
