#pragma once
// The ears of the scene. Its static volume and pause belong to the current engine: the volume is
// kept for whoever mixes (clamped to [0, 1]); pause holds every audio source where it is.
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
