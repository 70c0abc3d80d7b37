/*
 * Moves pizzas from a table's input storage to its seats and keeps the served count of a party
 * table. Seats are first linked to the desk, and a seat's FillPlate later calls back into
 * TryToSplit. The split counter is separate from that loop: it changes through its own methods,
 * and reaching the input's capacity disables the input until a reset.
 */
#include "game/buildings/cafe/CustomerDesk.h"

#include <algorithm>
#include <string>

#include "game/buildings/cafe/Plate.h"
#include "game/characters/ICafeSeats.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void CustomerDesk::Start() {
    _count = static_cast<int>(plates.size());
    onStart.Raise();
}

void CustomerDesk::AddAvailablePlates() {
    Managers::Level* level =
        Managers::LevelManager::Instance() ? Managers::LevelManager::Instance()->CurrentLevel() : nullptr;
    if (level) _cafeCustomerManager = level->cafeCustomerManager;
    // The link is held as a plain Behaviour, so the interface is looked up here; without it the
    // seats are still initialised.
    auto* seats = Managers::LinkedAs<ICafeSeats>(_cafeCustomerManager, "Level.cafeCustomerManager");
    for (const engine::Ref<Plate>& ref : plates) {
        Plate* plate = ref.Get();
        if (!plate) continue;
        plate->Init(*this);
        if (seats) seats->AddAvailablePlate(*plate);
    }
}

void CustomerDesk::InitPartyPlates() {
    for (const engine::Ref<Plate>& ref : plates)
        if (Plate* plate = ref.Get()) plate->Init(*this);
}

void CustomerDesk::TryToSplit() {
    const int count = static_cast<int>(plates.size());
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) return;
    // Each round handles one seat, so a call gives a seat at most one pizza; with 3 seats and
    // _index 1 the order is 1, 2, 0.
    for (int visit = 0; visit < count; ++visit) {
        _index %= count;
        Plate* plate = plates[static_cast<size_t>(_index)].Get();
        ZorvStudio::ArcadeIdleSystem::InputStorage* input = inputStorage.Get();
        if (plate && plate->CanGetItem() && input && !input->IsEmpty()) {
            if (ZorvStudio::ArcadeIdleSystem::ResourceItem* pizza = input->TakeLastItem()) {
                plate->GetItem(*pizza);
                onSplit.Raise();
            }
        }
        ++_index;
    }
    _index %= count;
}

void CustomerDesk::SetPartyRemoteMaxAmount() {
    // At least one pizza each: a party with nothing to serve could never finish.
    const int perCustomer =
        std::max(1, ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount);
    // Four seats at 2 pizzas each give 8; a configured 0 still gives 4.
    _maxAmount = static_cast<int>(plates.size()) * perCustomer;
    ResetSplitAmount();
}

void CustomerDesk::ResetSplitAmount() {
    _splitAmount = 0;
    if (auto* input = inputStorage.Get()) input->isDisabled = false;
    WriteCounter();
}

void CustomerDesk::AddSplitAmount() {
    ++_splitAmount;
    WriteCounter();
    auto* input = inputStorage.Get();
    if (input && _splitAmount >= input->capacity) input->isDisabled = true;
}

void CustomerDesk::WriteCounter() {
    if (auto* text = capacityText.Get()) text->SetText(std::to_string(_splitAmount) + "/" + std::to_string(_maxAmount));
}

}  // namespace Game::Scripts
