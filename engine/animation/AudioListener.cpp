/*
 * Forwards the global volume and pause to the AnimationSystem. Reads fall back to full volume and
 * not paused when Find yields no system, while writes are dropped without a current engine.
 */
#include "engine/animation/AudioListener.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

float AudioListener::volume() {
    AnimationSystem* system = AnimationSystem::Find();
    return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    // Tested before clamping, so infinity is refused instead of becoming 0 or 1.
    if (!std::isfinite(volume)) {
        Log::Warning("AudioListener::SetVolume: the volume must be finite; kept the old volume.");
        return;
    }
    if (Engine::Current()) AnimationSystem::Get().SetListenerVolume(Mathf::Clamp01(volume));
}

bool AudioListener::pause() {
    AnimationSystem* system = AnimationSystem::Find();
    return system && system->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (Engine::Current()) AnimationSystem::Get().SetListenerPaused(paused);
}

}  // namespace engine
