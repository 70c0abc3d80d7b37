#pragma once
// A clip as the state machine sees it: a length, a loop flag and the events placed on it.
// Clips are shared assets (std::shared_ptr<const AnimationClip>); configure them before use.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

class AnimationClip {
public:
    // A negative or non-finite length is logged and taken as 0.
    AnimationClip(std::string name, float length, bool loop = false);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false) {
        return std::make_shared<AnimationClip>(std::move(name), length, loop);
    }

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    bool isLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

    // Kept in time order (events at the same time in the order added). A time outside the clip is
    // logged and clamped into it.
    void AddEvent(AnimationEvent event);
    void AddEvent(float time, std::string functionName);
    void AddEvent(float time, std::function<void()> callback);
    const std::vector<AnimationEvent>& events() const { return _events; }

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
