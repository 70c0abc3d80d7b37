/*
 * Keeps the storages of one area in four pairs of lists, split by input or output and by pizza or
 * drink. Register puts a storage in both lists of its pair, Claim takes it out of available, and
 * AddStorage puts it back there, so a storage in all but not in available is in use. GetStorage
 * picks the pair, and Best picks the storage within it. Workers must hand back each claim, or the
 * storage stays out of available.
 */
#include "game/characters/staff/AreaController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"

namespace Game::Scripts {

namespace {

template <typename T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* storage) {
    return std::any_of(list.begin(), list.end(), [storage](const engine::Ref<T>& r) { return r.Get() == storage; });
}

}  // namespace

// Picks by item count first and by distance on a tie. The starting bounds let the first live
// storage win: 0 items beat -1 for the fullest, and 3 items beat 4000 for the emptiest. With
// fewest set, counts 3, 1, 1 at distances 5, 9, 4 select the third: 1 beats 3, then 4 beats 9.
template <typename T>
T* AreaController::Best(const std::vector<engine::Ref<T>>& list, engine::Vector3 position, bool fewest) {
    T* best = nullptr;
    int bound = fewest ? 4000 : -1;
    float bestDistance = 0.0f;
    for (const auto& ref : list) {
        T* storage = ref.Get();
        if (!storage) continue;
        const int count = static_cast<int>(storage->items.size());
        const float distance = engine::Vector3::Distance(position, storage->transform()->position());
        const bool better = fewest ? count < bound : count > bound;
        if (better || (count == bound && best && distance < bestDistance)) {
            best = storage;
            bound = count;
            bestDistance = distance;
        }
    }
    return best;
}

template <typename T>
T* AreaController::Claim(MyStorages<T>& list, engine::Vector3 position, bool fewest) {
    // Dead references go first; otherwise a list holding nothing else would look non-empty and the
    // shared fallback below would be skipped.
    std::erase_if(list.available, [](const engine::Ref<T>& r) { return !r; });
    if (list.available.empty()) return Best(list.all, position, fewest);
    T* best = Best(list.available, position, fewest);
    std::erase_if(list.available, [best](const engine::Ref<T>& r) { return r.Get() == best; });
    // AddStorage fills only available, so a storage that came in that way is added to all here and
    // can be shared later.
    if (!Contains(list.all, best)) list.all.emplace_back(best);
    return best;
}

AreaController::MyOutputs& AreaController::DrawOutputs() {
    if (drinkOutputs.available.empty() && drinkOutputs.all.empty()) return pizzaOutputs;
    // With pizzaRatio 75, a draw of 74 goes to pizza and a draw of 75 to drinks. If the drawn kind
    // has no storage the claim yields null; the other kind is not tried in the same call.
    return engine::Random::Range(0, 101) < pizzaRatio ? pizzaOutputs : drinkOutputs;
}

AreaController::Storage* AreaController::GetStorage(bool isInput, engine::Vector3 position, Storage::CurrencyType ct) {
    if (!isInput) return Claim(DrawOutputs(), position, false);
    switch (ct) {
        case Storage::CurrencyType::Pizza:
            return Claim(pizzaInputs, position, true);
        case Storage::CurrencyType::Drink:
            return Claim(drinkInputs, position, true);
    }
    throw std::out_of_range(engine::StrCat("ct: ", static_cast<int>(ct), " is not a storage kind"));
}

// The casts choose between the input and output lists, and a null storage fails both and changes
// nothing. Every kind other than Drink is filed under pizza.
void AreaController::AddStorage(Storage* storage) {
    if (auto* input = dynamic_cast<InputStorage*>(storage)) {
        MyInputs& list = input->currencyType == Storage::CurrencyType::Drink ? drinkInputs : pizzaInputs;
        if (!Contains(list.available, input)) list.available.emplace_back(input);
    } else if (auto* output = dynamic_cast<OutputStorage*>(storage)) {
        MyOutputs& list = output->currencyType == Storage::CurrencyType::Drink ? drinkOutputs : pizzaOutputs;
        if (!Contains(list.available, output)) list.available.emplace_back(output);
    }
}

void AreaController::Register(Storage* storage) {
    auto add = [](auto& list, auto* s) {
        // Tests all rather than available, so registering a storage again while a worker holds it
        // does not make it claimable.
        if (Contains(list.all, s)) return;
        list.available.emplace_back(s);
        list.all.emplace_back(s);
    };
    if (auto* input = dynamic_cast<InputStorage*>(storage)) {
        add(input->currencyType == Storage::CurrencyType::Drink ? drinkInputs : pizzaInputs, input);
    } else if (auto* output = dynamic_cast<OutputStorage*>(storage)) {
        add(output->currencyType == Storage::CurrencyType::Drink ? drinkOutputs : pizzaOutputs, output);
    }
}

// Walks all instead of available, so outputs currently claimed by workers count too. References to
// destroyed storages add nothing.
int AreaController::GetOutputStoragesItemCount() const {
    int total = 0;
    for (const auto& ref : pizzaOutputs.all)
        if (const OutputStorage* storage = ref.Get()) total += static_cast<int>(storage->items.size());
    return total;
}

}  // namespace Game::Scripts
