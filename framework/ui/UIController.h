#pragma once
// Writes the level number into the HUD and the end-of-level panels.
#include <string>

#include "engine/core/Behaviour.h"

namespace ZorvStudio {

class UIController : public engine::Behaviour {
public:
    // "LEVEL " and the displayed level number; nothing without a level.
    void UpdateLevelIndex();
};

}  // namespace ZorvStudio
