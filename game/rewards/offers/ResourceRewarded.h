#pragma once
// A goods offer: a set of slots on the offer with one pooled item on each, laid out when the offer
// opens and handed to the player when it is claimed. The gold pizza and the money bag build on it.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/rewards/RewardItem.h"
#include "game/rewards/offers/PairedItems.h"

namespace Game::Scripts {

class ResourceRewarded : public RewardItem {
public:
    using ResourceItem = ZorvStudio::ArcadeIdleSystem::ResourceItem;

    float jumpDuration = 0.2f;
    float spawnCompleteDuration = 1.5f;  // a claim's throw is spread over this; then the offer closes
    std::vector<engine::Ref<engine::Transform>> slots;
    std::vector<engine::Ref<ResourceItem>> resourceItems;  // the items on the slots now
    std::vector<PairedItems> pairedItems;
    int amount = 40;
    int value = 10;
    int reducedAmount = 0;
    int resourceIndex = 0;
    float density = 0.0f;  // spawnCompleteDuration / amount: the spacing of a claim's throw
    engine::Ref<PlayerBrain> playerBrain;

    // Fills the slots once until the next claim.
    void CreateResources();
    void ThrowResources();
    // n new pizzas onto the player's stack, one per slot at most, the last after 1 s; the offer
    // and its own pizzas stay as they are.
    void ThrowResourcesFree(int n);
    void CloseWithDelay(float delay);
    void GetVariablesFromFirebase(int newShowDelay, int newAmount, int newValue, int newFadeDuration, int reducedValue);

protected:
    void SetActiveStuff() override;
    virtual void InLoop(int i);
    // A negative or oversized reduced value keeps the full value.
    static int ReducedAmountFor(int amount, int value, int reducedValue);
    void AddOneSpecialItemToPlayer(ResourceItem* item, bool useTech);
    // The player's stack in the current area.
    ZorvStudio::ArcadeIdleSystem::IdleStack* PlayerStack() const;
    const PairedItems* Paired() const;

private:
    engine::Routine CloseAfter(float delay);
    engine::Routine AddItemWithDelay(float delay, engine::Ref<ResourceItem> item, bool useTech);
    bool _warnedNoStack = false;
};

}  // namespace Game::Scripts
