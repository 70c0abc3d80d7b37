/*
 * Turns one input item into one product per cycle. Update calls Tick only while CanCraft holds,
 * and GenerateResourceRoutine carries the input to the crafting point, waits for room, swaps it
 * for a product and stores that. UpdateData supplies both storages with their resource types and
 * capacities from the catalogue item and the saved record.
 */
#include "game/buildings/Crafter.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TweenHandle.h"
#include "game/buildings/ProductCurrency.h"

namespace Game::Scripts {

using namespace ZorvStudio::ArcadeIdleSystem;

void Crafter::Update() {
    if (CanCraft()) Tick();
}

bool Crafter::CanCraft() const {
    // A mandatory wait zone that is not linked counts as ready; otherwise the crafter could not
    // start.
    const bool waitReady = !hasMandatoryWaitZone || !waitZone.Get() || IsMandatoryWaitZoneFilled();
    return waitReady && HasInputResources() && CanProduce();
}

bool Crafter::HasInputResources() const {
    const InputStorage* input = inputStorage.Get();
    return input && !input->items.empty();
}

bool Crafter::HasOutputResources() const {
    const OutputStorage* output = outputStorage.Get();
    return output && !output->items.empty();
}

const ZorvStudio::ArcadeIdleSystem::ProduceItem& Crafter::ProduceItem() const {
    // A static empty item, so the returned reference stays valid when there is no catalogue item.
    static const CraftItem kNone;
    return buildingItem ? buildingItem->craftItem : kNone;
}

void Crafter::UpdateData() {
    if (!persistData || !buildingItem) return;
    if (InputStorage* input = inputStorage.Get())
        input->SetFields(ProductCurrency::Of(buildingItem->craftItem.resource), persistData->inputCapacity,
                         ProduceMethod::JumpOut);
    if (OutputStorage* output = outputStorage.Get())
        output->SetFields(ProductCurrency::Of(buildingItem->craftItem.yieldResource), persistData->outputCapacity,
                          buildingItem->produceMethod);
}

namespace {

engine::Routine AwaitTween(engine::TweenHandle tween) {
    // A tween that is already inactive is not waited for.
    if (tween.IsActive()) co_await tween;
}

}  // namespace

engine::Routine Crafter::GenerateResourceRoutine(float duration, int) {
    InputStorage* input = inputStorage.Get();
    ResourceItem* taken = input ? input->TakeLastItem() : nullptr;
    if (!taken) co_return;
    SetCurrentState(State::Working);
    const ProduceMethod method = buildingItem->produceMethod;
    // Each trip gets half the time: a duration of 4 seconds gives 2 in and 2 out, plus any wait
    // for output room between them.
    const float half = persistData->produceDuration / 2.0f;
    // Held weakly across the waits, during which the item may be destroyed.
    engine::Ref<ResourceItem> takenRef(taken);
    engine::Vector3 crafting = craftingPoint.Get() ? craftingPoint.Get()->position() : transform()->position();
    co_await AwaitTween(ApplyProduceMethod(*taken->transform(), crafting, half, method, false));
    // The input waits at the crafting point until the output has room: nothing is lost.
    engine::Ref<OutputStorage> output = outputStorage;
    // A destroyed output storage also ends the wait, so the routine cannot hang on it.
    co_await engine::WaitUntil([output] { return !output.Get() || !output.Get()->isFull; });
    if (ResourceItem* used = takenRef.Get()) engine::Object::Destroy(used->gameObject());
    ResourceItem* product = GenerateResource();
    if (!product) co_return;
    engine::Ref<ResourceItem> productRef(product);
    engine::Vector3 exit = exitPoint.Get() ? exitPoint.Get()->localPosition() : engine::Vector3::zero;
    co_await AwaitTween(ApplyProduceMethod(*product->transform(), exit, half, method, false));
    ResourceItem* ready = productRef.Get();
    OutputStorage* storage = output.Get();
    if (!ready || !storage) co_return;
    bool accepted = false;
    co_await storage->AddItem(ready, duration, &accepted);
    // A refused product goes back to the pool, and the state becomes Finished only after the
    // storage has accepted one.
    if (!accepted) {
        if (ResourceItem* refused = productRef.Get()) ReturnToPool(*refused);
        co_return;
    }
    SetCurrentState(State::Finished);
}

}  // namespace Game::Scripts
