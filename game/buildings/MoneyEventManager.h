#pragma once
// Reveals listed buildings once, for good, as soon as the wallet could pay for them.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"

namespace Game::Scripts {

class Building;

class MoneyEventManager : public ZorvStudio::Singleton<MoneyEventManager> {
public:
    static constexpr std::string_view kObjectName = "MoneyEventManager";

    struct BuildingStruct {
        engine::Ref<Building> building;
        std::vector<engine::Ref<engine::GameObject>> hideObjects;
    };
    std::vector<BuildingStruct> buildingStructs;

    // Registers with the wallet's money-earned hook.
    void RegisterInstance() override;
    void OnDestroy() override;
    // Reveals what was revealed before, and what the wallet covers now.
    void Start() override;
    void OnMoneyEarned(int money);
    void CheckOtherEvents(int) {}

private:
    void CheckBuilding(int money, bool checkIsShown);
    bool _hooked = false;
};

}  // namespace Game::Scripts
