#pragma once
// Base of the timing controllers that re-apply custom production timings.
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

class CustomUpgradeController : public engine::MonoBehaviour {
public:
    virtual void CheckUpgradeData() {}

protected:
    // One second, then CheckUpgradeData.
    engine::Routine CheckWithDelay();
};

}  // namespace Game::Scripts
