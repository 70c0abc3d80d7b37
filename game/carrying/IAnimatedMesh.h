#pragma once
#include <string>

namespace ZorvStudio::ArcadeIdleSystem {

// A flip-book mesh animation.
class IAnimatedMesh {
public:
    virtual ~IAnimatedMesh() = default;
    virtual void Play(const std::string& animName, bool useRandomIndex) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
