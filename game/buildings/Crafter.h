#pragma once
// A producer that converts one item taken from its input storage at a time: the input goes to the
// crafting point, the product comes out at the exit point and into the output storage.
#include "game/buildings/Producer.h"
#include "game/carrying/storages/InputStorage.h"

namespace Game::Scripts {

class Crafter : public Producer {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> inputStorage;
    engine::Ref<engine::Transform> craftingPoint;
    engine::Ref<engine::Transform> exitPoint;

    // No offer alternation here: a Both price on a crafter keeps its first offer.
    void Update() override;

    bool HasInputResources() const;
    bool HasOutputResources() const;

protected:
    const ZorvStudio::ArcadeIdleSystem::ProduceItem& ProduceItem() const override;
    // One conversion; the amount is not used.
    engine::Routine GenerateResourceRoutine(float duration, int amount) override;
    void UpdateData() override;
    // The crafter's own conditions: wait zone ready (when it must be), an input, room to produce.
    bool CanCraft() const;
};

}  // namespace Game::Scripts
