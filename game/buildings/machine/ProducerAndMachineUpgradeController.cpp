/*
 * Picks one upgrade entry and pushes it to all pairs. Unlock and level-up events, plus a delayed
 * check from Start, lead to CheckUpgradeData, which hands the chosen entry to SetData.
 */
#include "game/buildings/machine/ProducerAndMachineUpgradeController.h"

#include <algorithm>
#include "game/buildings/Building.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/Machine.h"

namespace Game::Scripts {

void ProducerAndMachineUpgradeController::Awake() {
    // The callbacks hold a reference instead of this, so an event raised after the controller is
    // gone does nothing.
    engine::Ref<ProducerAndMachineUpgradeController> self(this);
    auto check = [self] {
        if (auto* c = self.Get()) c->CheckUpgradeData();
    };
    for (const auto& ref : buildings) {
        Building* b = ref.Get();
        if (!b) continue;
        b->onUnlocked.Attach(check);
        b->onBuildingLevelUpgrade.Attach(check);
    }
}

void ProducerAndMachineUpgradeController::Start() { StartCoroutine(CheckWithDelay()); }

void ProducerAndMachineUpgradeController::CheckUpgradeData() {
    for (const CustomProducerUpgradeData& entry : upgradeData) {
        Building* b = entry.building.Get();
        if (!b) continue;
        // Init comes before the unlock test so that the state is ready to read. With no unlocked
        // entry, nothing is changed.
        b->Init();
        if (!b->IsUnlocked()) continue;
        SetData(entry);
        return;
    }
}

void ProducerAndMachineUpgradeController::SetData(const CustomProducerUpgradeData& entry) {
    int largest = 0;
    for (const MachineProducerPair& pair : pairs) {
        Producer* producer = pair.producer.Get();
        if (!producer) continue;
        producer->Init();
        producer->SetCustomUpgradeData(entry);
        if (auto* output = producer->outputStorage.Get()) largest = std::max(largest, output->capacity);
    }
    // Needs a second pass, because every machine gets the largest output capacity of all
    // producers: 6 and 10 give 10 to both machines.
    for (const MachineProducerPair& pair : pairs)
        if (Machine* machine = pair.machine.Get()) machine->SetCustomUpgradeData(entry, largest);
}

}  // namespace Game::Scripts
