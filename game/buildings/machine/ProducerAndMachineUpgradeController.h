#pragma once
// Gives paired producers and pizza machines their periods by which listed building is unlocked:
// the first unlocked entry of `upgradeData` wins.
#include <vector>
#include "engine/core/Ref.h"
#include "game/buildings/CustomProducerUpgradeData.h"
#include "game/buildings/CustomUpgradeController.h"

namespace Game::Scripts {

class Building;
class Machine;
class Producer;

struct MachineProducerPair {
    engine::Ref<Producer> producer;
    engine::Ref<Building> machineBuilding;
    engine::Ref<Machine> machine;
};

class ProducerAndMachineUpgradeController : public CustomUpgradeController {
public:
    std::vector<CustomProducerUpgradeData> upgradeData;  // in priority order
    std::vector<engine::Ref<Building>> buildings;        // their unlocks and level-ups re-apply
    std::vector<MachineProducerPair> pairs;

    void CheckUpgradeData() override;

    void Awake() override;
    void Start() override;

private:
    void SetData(const CustomProducerUpgradeData& entry);
};

}  // namespace Game::Scripts
