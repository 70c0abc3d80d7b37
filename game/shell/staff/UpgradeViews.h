#pragma once
// Objects of the staff screen shown until its upgrades first become available; once hidden they
// stay hidden at every later start.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class UpgradeViews : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> lockedItems;
    std::string availableKey = "UpgradeAvailability";

    void Start() override;
    void DisableLockedObjects();
};

}  // namespace Game::Scripts
