#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// A character animator's carry flag (the super worker's).
class ICarryAnimator {
public:
    virtual ~ICarryAnimator() = default;
    virtual void SetCarrying(bool state) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
