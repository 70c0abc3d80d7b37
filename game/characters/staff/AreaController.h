#pragma once
// The storage registry of one work area, from which workers claim one storage at a time so
// that two workers rarely serve the same storage.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/AreaType.h"

namespace Game::Scripts {

class AreaController : public engine::Behaviour {
public:
    using Storage = ZorvStudio::ArcadeIdleSystem::Storage;
    using InputStorage = ZorvStudio::ArcadeIdleSystem::InputStorage;
    using OutputStorage = ZorvStudio::ArcadeIdleSystem::OutputStorage;

    // Every registered storage of a kind, and those no worker has claimed.
    template <typename T>
    struct MyStorages {
        std::vector<engine::Ref<T>> available;
        std::vector<engine::Ref<T>> all;
    };
    using MyInputs = MyStorages<InputStorage>;
    using MyOutputs = MyStorages<OutputStorage>;

    AreaType areaType = AreaType::Room1Left;
    int pizzaRatio = 75;  // percent of output claims sent to pizza when the area has drink outputs
    MyInputs pizzaInputs;
    MyInputs drinkInputs;
    MyOutputs pizzaOutputs;
    MyOutputs drinkOutputs;

    // Claims a storage for a worker at the position: an input of the kind, or an output whose kind
    // is drawn by pizzaRatio. With none available, the best registered one is shared unclaimed;
    // null when the kind has none at all. Throws std::out_of_range naming "ct" for an input kind
    // other than Pizza or Drink.
    Storage* GetStorage(bool isInput, engine::Vector3 position, Storage::CurrencyType ct);
    // Claims a pizza output, with no draw (the super worker serves pizza only).
    OutputStorage* GetPizzaOutput(engine::Vector3 position) { return Claim(pizzaOutputs, position, false); }
    // Releases a claim; a storage already available, or none, is ignored.
    void AddStorage(Storage* storage);
    // Registers a storage (an output or input of its kind); one already registered is not added again.
    void Register(Storage* storage);
    // Items stored in every registered pizza output.
    int GetOutputStoragesItemCount() const;
    void ClosestLog() {}

private:
    template <typename T>
    static T* Claim(MyStorages<T>& list, engine::Vector3 position, bool fewest);
    template <typename T>
    static T* Best(const std::vector<engine::Ref<T>>& list, engine::Vector3 position, bool fewest);
    MyOutputs& DrawOutputs();
};

}  // namespace Game::Scripts
