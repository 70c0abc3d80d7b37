#pragma once
// A call placed at a time of a clip. When the clip plays past that time the animator calls the
// event's own callback (if any), then every handler registered for functionName, then its
// onAnimationEvent listeners. The parameters are free for the handlers to read.
#include <functional>
#include <string>

namespace engine {

struct AnimationEvent {
    std::string functionName;
    float time = 0.0f;  // seconds from the clip's start
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    std::function<void()> callback;
};

}  // namespace engine
