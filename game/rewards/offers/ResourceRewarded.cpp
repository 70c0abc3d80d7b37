/*
 * Lays pooled goods on the offer's slots and later sends them to the player's stack one by one.
 * Opening runs CreateResources, which fills resourceItems; ThrowResources starts one delayed
 * handover per entry, and CloseWithDelay empties the list and closes the offer. isReady keeps the
 * slots from being filled twice, so it has to be cleared after a claim. ThrowResourcesFree uses
 * neither the list nor the flag and takes its own items from the pool.
 */
#include "game/rewards/offers/ResourceRewarded.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleStack;

// Null for an index outside the list, such as -1, or 2 with two pairs. Callers must check, as they
// have no template or currency without a pair.
const PairedItems* ResourceRewarded::Paired() const {
    if (resourceIndex < 0 || resourceIndex >= static_cast<int>(pairedItems.size())) return nullptr;
    return &pairedItems[static_cast<size_t>(resourceIndex)];
}

int ResourceRewarded::ReducedAmountFor(int amount, int value, int reducedValue) {
    const int total = value * amount;
    // With amount 40 and value 10 the total is 400: a reduced value of 150 gives 150, 500 gives
    // 400 and -1 gives 400. Zero is accepted and gives 0.
    return total < reducedValue || reducedValue < 0 ? total : reducedValue;
}

void ResourceRewarded::GetVariablesFromFirebase(int newShowDelay, int newAmount, int newValue, int newFadeDuration,
                                                int reducedValue) {
    TrySetShowDelay(newShowDelay);
    // Settled before ReducedAmountFor below, which multiplies by the final amount.
    amount = newAmount <= 0 ? 40 : newAmount;
    value = newValue;
    fadeDuration = newFadeDuration;
    reducedAmount = ReducedAmountFor(amount, value, reducedValue);
}

void ResourceRewarded::SetActiveStuff() {
    RewardItem::SetActiveStuff();
    CreateResources();
}

void ResourceRewarded::CreateResources() {
    if (isReady) return;
    // Counts down, so the highest slot comes first in resourceItems and is thrown first: an amount
    // of 3 gives slots 2, 1, 0.
    for (int i = amount - 1; i >= 0; --i) InLoop(i);
    isReady = true;
}

void ResourceRewarded::InLoop(int i) {
    const PairedItems* paired = Paired();
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    // The amount may exceed the slots. With 40 and 12 slots, indexes 39 to 12 end here and 12
    // items are laid out.
    if (!paired || !pool || i < 0 || i >= static_cast<int>(slots.size())) return;
    engine::Transform* slot = slots[static_cast<size_t>(i)].Get();
    if (!slot) return;
    engine::GameObject* go = pool->CreateObject(paired->itemTemplate);
    auto* item = go ? go->GetComponent<ResourceItem>() : nullptr;
    if (!item) return;
    resourceItems.emplace_back(item);
    item->RewardedStuffs(paired->currency, *slot, value);
}

IdleStack* ResourceRewarded::PlayerStack() const {
    PlayerBrain* brain = playerBrain.Get();
    Character* character = brain ? brain->_character.Get() : nullptr;
    // The brain's own character comes first; the player references are asked only when there is no
    // brain or it has no character.
    if (!character)
        if (PlayerRefs* refs = playerRefs()) character = refs->playerCharacter.Get();
    return character ? character->idleStack() : nullptr;
}

void ResourceRewarded::AddOneSpecialItemToPlayer(ResourceItem* item, bool useTech) {
    IdleStack* stack = PlayerStack();
    if (!stack) {
        // A throw comes here once per item, so without this flag 40 items would log 40 warnings.
        if (!_warnedNoStack)
            engine::Log::Warning(engine::StrCat("ResourceRewarded ", gameObject()->name(),
                                                ": the player has no stack; the rewarded items stay where they are."));
        _warnedNoStack = true;
        return;
    }
    stack->AddSpecialItem(item, jumpDuration, useTech);
}

engine::Routine ResourceRewarded::AddItemWithDelay(float delay, engine::Ref<ResourceItem> item, bool useTech) {
    co_await engine::WaitForSeconds(delay);
    // The item may be destroyed during the wait; the Ref then gives null and the handover is
    // dropped.
    if (ResourceItem* i = item.Get()) AddOneSpecialItemToPlayer(i, useTech);
}

void ResourceRewarded::ThrowResources() {
    // The list can be shorter than the amount when slots or templates were missing. Each item
    // waits its index times density: at 0.0375 s, the first goes at once and the fortieth after
    // about 1.46 s.
    const int count = std::min(amount, static_cast<int>(resourceItems.size()));
    for (int index = 0; index < count; ++index)
        StartCoroutine(
            AddItemWithDelay(density * static_cast<float>(index), resourceItems[static_cast<size_t>(index)], true));
}

void ResourceRewarded::ThrowResourcesFree(int n) {
    const PairedItems* paired = Paired();
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    if (!paired || !pool) {
        engine::Log::Warning(engine::StrCat("ResourceRewarded ", gameObject()->name(), ": no item template or pool; ",
                                            n, " free items are not given."));
        return;
    }
    const int count = std::min(n, static_cast<int>(slots.size()));
    for (int index = 0; index < count; ++index) {
        engine::Transform* slot = slots[static_cast<size_t>(index)].Get();
        engine::GameObject* go = slot ? pool->CreateObject(paired->itemTemplate) : nullptr;
        auto* item = go ? go->GetComponent<ResourceItem>() : nullptr;
        if (!item) continue;
        item->RewardedStuffs(paired->currency, *slot, value);
        // Divided by the requested n, not by the slot count: n = 4 gives 0.25, 0.5, 0.75 and 1 s,
        // and with two slots only the first two happen. For n of 0 or less the loop does not run,
        // so the division is not reached.
        StartCoroutine(AddItemWithDelay(static_cast<float>(index + 1) / static_cast<float>(n), item, false));
    }
}

engine::Routine ResourceRewarded::CloseAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    // InLoop appends and ThrowResources reads from the front, so entries left here would make the
    // next claim start with items already given away.
    resourceItems.clear();
    SetActivity(false, true, false);
}

void ResourceRewarded::CloseWithDelay(float delay) { StartCoroutine(CloseAfter(delay)); }

}  // namespace Game::Scripts
