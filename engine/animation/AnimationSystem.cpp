/*
 * Steps the registered animators, then the particle systems, then the audio sources, in one pass
 * per frame. The lists hold Refs, so an entry whose object is destroyed reads as null and is
 * passed over. Because each list is copied only when its turn comes, a source registered by an
 * animation event is stepped in the same frame, while an animator registered during the animators'
 * walk waits for the next one.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/animation/Animator.h"
#include "engine/animation/AudioSource.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/RefList.h"
#include "engine/core/Time.h"

namespace engine {
namespace {


// Walks a copy: a step may enable or disable others. The copy's buffer is kept between frames; a
// walk started from inside a step (never by the engine) copies into a list of its own.
template <typename T, typename F>
void ForEachRunning(const std::vector<Ref<T>>& list, F&& step) {
    // These statics exist once per thread and per instantiation, so walks over different component
    // types don't count as nested.
    static thread_local std::vector<Ref<T>> kept;
    static thread_local bool walking = false;
    std::vector<Ref<T>> own;
    std::vector<Ref<T>>& copy = walking ? own : kept;
    const bool outer = !walking;
    walking = true;
    copy.assign(list.begin(), list.end());
    for (const Ref<T>& ref : copy)
        if (T* item = ref.Get(); item && item->isActiveAndEnabled()) step(*item);
    // Drops the Refs but leaves the capacity, so the next frame's assign seldom allocates.
    copy.clear();
    if (outer) walking = false;
}

}  // namespace

AnimationSystem::AnimationSystem(Engine&) {}

AnimationSystem& AnimationSystem::Get() {
    Engine* e = Engine::Current();
    assert(e && "animators need a running engine");
    return e->GetSubsystem<AnimationSystem>();
}

// Unlike Get, tolerates having no engine, so OnDisable can call it during shutdown.
AnimationSystem* AnimationSystem::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindSubsystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Register(Animator& animator) { AddUnique(_animators, animator); }
void AnimationSystem::Unregister(Animator& animator) { RemoveAndPrune(_animators, animator); }
void AnimationSystem::Register(ParticleSystem& particles) { AddUnique(_particles, particles); }
void AnimationSystem::Unregister(ParticleSystem& particles) { RemoveAndPrune(_particles, particles); }
void AnimationSystem::Register(AudioSource& source) { AddUnique(_sources, source); }
void AnimationSystem::Unregister(AudioSource& source) { RemoveAndPrune(_sources, source); }

uint32_t AnimationSystem::stages() const { return static_cast<uint32_t>(FrameStage::Update); }

void AnimationSystem::Run(FrameStage) {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    ForEachRunning(_animators, [&](Animator& a) { a.Evaluate(scaled); });
    ForEachRunning(_particles, [&](ParticleSystem& p) { p.Step(scaled, unscaled); });
    // A paused listener still steps its sources, with zero time. The flag is read per source, so a
    // change made during the walk affects the sources after it.
    ForEachRunning(_sources, [&](AudioSource& s) { s.Step(_listenerPaused ? 0.0f : unscaled); });
}

}  // namespace engine
