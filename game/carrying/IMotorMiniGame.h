#pragma once
#include "engine/core/Event.h"

namespace ZorvStudio::ArcadeIdleSystem {

// The motorbike mini game's manager.
class IMotorMiniGame {
public:
    virtual ~IMotorMiniGame() = default;
    virtual void OnPizzaScaleTweenCompleted() = 0;
    // The points of all the mini game's levels; 0 for a game without them.
    virtual int GetTotalPoint() const = 0;
    // Raised a moment after the end-of-ride claim panel hides; null for a game without one.
    virtual engine::Event<>* onClaimHidedWithDelay() = 0;
    // Developer panel: enter (true) or leave the mini game; leaving with getNextLevel counts a ride.
    virtual void SetMiniGame(bool state, bool getNextLevel) = 0;
    // Counts a played ride and chooses the next level.
    virtual void GetNextLevel() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
