/*
 * Walks a list of buildings whenever money is earned and once at start, reveals those that
 * qualify, hides their placeholder objects and drops them from the list. Later calls therefore
 * look only at buildings still waiting.
 */
#include "game/buildings/MoneyEventManager.h"

#include <algorithm>

#include "game/buildings/Building.h"
#include "game/state/GameStateHooks.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::GameStateHooks;

void MoneyEventManager::RegisterInstance() {
    Singleton::RegisterInstance();
    // An object that did not become the singleton instance must not take over the hook.
    if (Instance() != this) return;
    if (GameStateHooks* hooks = GameStateHooks::Current()) {
        // The hook holds a Ref and not a raw pointer, so a call after this object is gone does
        // nothing.
        engine::Ref<MoneyEventManager> self(this);
        hooks->onMoneyEarned = [self](int total) {
            if (MoneyEventManager* m = self.Get()) m->OnMoneyEarned(total);
        };
        _hooked = true;
    }
}

void MoneyEventManager::OnDestroy() {
    // Only the object that set the hook clears it, so destroying a duplicate leaves the live one
    // connected.
    if (!_hooked) return;
    if (GameStateHooks* hooks = GameStateHooks::Current()) hooks->onMoneyEarned = nullptr;
    _hooked = false;
}

void MoneyEventManager::Start() { CheckBuilding(ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(), true); }

void MoneyEventManager::OnMoneyEarned(int money) { CheckBuilding(money, false); }

void MoneyEventManager::CheckBuilding(int money, bool checkIsShown) {
    // Collected first and removed after: removing during the walk would skip the next entry.
    std::vector<size_t> revealed;
    for (size_t i = 0; i < buildingStructs.size(); ++i) {
        Building* building = buildingStructs[i].building.Get();
        if (!building) continue;
        building->Init();
        // With 100 remaining and 80 in money the building is skipped, unless this is the start
        // call and it was shown before. At exactly 100 it is revealed.
        if (money < building->GetRemainingAmount() && !(checkIsShown && building->IsShowed())) continue;
        if (!building->IsUnlocked()) building->SetAvailable();
        building->SetShowed();
        for (const auto& ref : buildingStructs[i].hideObjects)
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
        revealed.push_back(i);
    }
    // Erased from the back so that the smaller indices stay valid: for 1 and 3, entry 3 goes first
    // and entry 1 has not moved.
    for (auto it = revealed.rbegin(); it != revealed.rend(); ++it)
        buildingStructs.erase(buildingStructs.begin() + static_cast<std::ptrdiff_t>(*it));
}

}  // namespace Game::Scripts
