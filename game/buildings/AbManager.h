#pragma once
// Unlocks groups of buildings for free behind remote switches.
#include <string_view>

#include "framework/core/events/Singleton.h"

namespace Game::Scripts {

class AbManager : public ZorvStudio::Singleton<AbManager> {
public:
    static constexpr std::string_view kObjectName = "AbManager";

    // Every building calls this after its unlock with its group index.
    void TryUnlockBuildings(int abIndex);
};

}  // namespace Game::Scripts
