/*
 * Settles a table's bill once every seat is ready to launch. It merges the seats' money lists into
 * that of the seat with the largest amount, can re-split the sum into equal pickups, and then
 * tells the customers that eating is done.
 */
#include "game/buildings/cafe/ChairGroup.h"

#include <numeric>

#include "engine/core/Log.h"
#include "game/buildings/cafe/Plate.h"

namespace Game::Scripts {

std::vector<IPlate*> ChairGroup::Plates() const {
    std::vector<IPlate*> out;
    for (const engine::Ref<Plate>& ref : plates)
        if (Plate* plate = ref.Get()) out.push_back(plate);
    return out;
}

void ChairGroup::CheckIsEveryoneFull() {
    // An empty or missing seat holds the group as well.
    for (const engine::Ref<Plate>& ref : plates)
        if (!ref || !ref->readyToLaunch) return;

    // The largest positive amount wins, the first seat on a tie. Refs are dereferenced unchecked
    // from here because the loop above returned on a missing seat.
    Plate* chosen = nullptr;
    for (const engine::Ref<Plate>& ref : plates)
        if (ref->amount > 0 && (!chosen || ref->amount > chosen->amount)) chosen = ref.Get();

    // Without a chosen seat each seat launches its own values.
    if (chosen) {
        for (const engine::Ref<Plate>& ref : plates) {
            Plate* other = ref.Get();
            if (other == chosen) continue;
            // Lists merge by position: [5, 5, 5] with another seat's [4, 4] and amount 2 becomes
            // [9, 9, 5].
            const size_t n = std::min(static_cast<size_t>(std::max(other->amount, 0)), other->values.size());
            if (chosen->values.size() < n) chosen->values.resize(n, 0);
            for (size_t i = 0; i < n; ++i) chosen->values[i] += other->values[i];
            other->values.clear();
        }
        if (useMoneyPerValue) {
            // A perValue of 0 would keep the loop below from advancing.
            if (perValue < 1) {
                engine::Log::Warning("ChairGroup: perValue below 1, the pooled money is not re-split");
            } else {
                const int total = std::accumulate(chosen->values.begin(), chosen->values.end(), 0) * multiplier;
                chosen->values.clear();
                // Rounds up to whole pickups: a total of 7 with perValue 2 gives four entries of
                // 2.
                for (int i = 0; i < total; i += perValue) chosen->values.push_back(perValue);
            }
        }
    }

    for (const engine::Ref<Plate>& ref : plates)
        if (IRoomCustomer* customer = ref->RoomCustomer()) customer->PizzaEatDone();
    onEveryoneFull.Raise();
}

}  // namespace Game::Scripts
