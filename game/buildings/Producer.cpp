/*
 * Turns elapsed time into items in the output storage. Update calls Tick while CanProduce holds,
 * Tick counts up to the period and starts GenerateResourceRoutine, and that awaits AddOne for one
 * item after another. AddOne waits for room, takes an item from the pool and offers it to the
 * storage. Subclasses can replace the timer, the product or the batch through the virtual methods,
 * and _duration is shared by the start data, custom timings, the editor panel and the speed-up.
 */
#include "game/buildings/Producer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/ui/RangeInputField.h"
#include "game/buildings/ProductCurrency.h"
#include "game/state/catalogue/FloatToInt.h"

namespace Game::Scripts {

using namespace ZorvStudio::ArcadeIdleSystem;

void Producer::Start() {
    Building::Start();
    UpdateData();
    // A custom timing set before this start stands (a paired producer can start late).
    if (!_hasCustomTiming && persistData) _duration = persistData->produceDuration;
}

void Producer::Update() {
    Building::Update();
    if (CanProduce()) Tick();
}

bool Producer::CanProduce() const {
    const OutputStorage* output = outputStorage.Get();
    // The state test relies on the order of the State values: those before Idle do not produce.
    return CurrentState() >= State::Idle && output && !output->isFull && !isDisabled;
}

const ProduceItem& Producer::ProduceItem() const {
    // A static empty product lets the method return a valid reference even when there is no
    // building item.
    static const ZorvStudio::ArcadeIdleSystem::ProduceItem kNone;
    return buildingItem ? buildingItem->produceItem : kNone;
}

void Producer::Tick() {
    // The timer is exactly zero only at the beginning of a period, so its first tick reports
    // Started and later ones Working.
    SetCurrentState(_miningTimer == 0.0f ? State::Started : State::Working);
    _miningTimer += engine::Time::deltaTime();
    // A period of 2 with a multiplier of 0.5 ends after 1 s. Time beyond the period is dropped:
    // frames of 0.3 s against a 1 s period fire at 1.2 s, and the next count begins at 0.
    if (_miningTimer >= _duration * _durationMultiplier) {
        _miningTimer = 0.0f;
        // The timer does not wait for this routine, so a new period can begin while a batch is
        // still being handed over.
        StartCoroutine(GenerateResourceRoutine(jumpDuration, ProduceItem().amount));
    }
}

void Producer::GenerateResource(float duration, int amount) {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(GenerateResourceRoutine(duration, amount));
}

engine::Routine Producer::GenerateResourceRoutine(float duration, int amount) {
    for (int i = 0; i < amount; ++i) {
        bool added = false;
        // The flag lives in this routine's frame, which stays suspended until AddOne is done, so
        // the pointer remains valid.
        co_await AddOne(duration, &added);
        // One failed item ends the whole batch; the rest are not tried.
        if (!added) co_return;
        // A batch of three reports Finished, Finished, Working, so the last item leaves the
        // building in Working.
        SetCurrentState(i + 1 < amount ? State::Finished : State::Working);
    }
}

engine::Routine Producer::AddOne(float duration, bool* added) {
    // Nothing leaves the pool while the output has no room for it.
    engine::Ref<OutputStorage> output = outputStorage;
    // A storage that has gone also ends the wait, since otherwise the routine would never finish.
    // The check below then leaves before an item is taken.
    co_await engine::WaitUntil([output] { return !output.Get() || !output.Get()->isFull; });
    OutputStorage* storage = output.Get();
    if (!storage) co_return;
    ResourceItem* item = SpawnResource();
    if (!item) co_return;
    if (useBaked) item->SetFullBaked(bakedValue);
    item->transform()->SetLocalScale(engine::Vector3::one);
    bool accepted = false;
    // The item may be destroyed during the hand-over, so it is reached through a Ref afterwards
    // and not through the raw pointer.
    engine::Ref<ResourceItem> ref(item);
    co_await storage->AddItem(item, duration, &accepted);
    if (!accepted) {
        if (ResourceItem* refused = ref.Get()) ReturnToPool(*refused);
        co_return;
    }
    *added = true;
}

void Producer::ReturnToPool(ResourceItem& item) {
    if (item.isPizza) item.SetDefaultSettings();
    if (auto* pool = ZorvStudio::ZObjectPool::Instance()) pool->DestroyObject(item.gameObject());
}

ResourceItem* Producer::SpawnResource() {
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    if (!pool || !itemTemplate.IsValid()) return nullptr;
    engine::GameObject* go = pool->CreateObject(itemTemplate);
    if (!go) return nullptr;
    auto* item = go->GetComponent<ResourceItem>();
    if (!item) {
        engine::Log::Error(engine::StrCat("Producer ", DataKey(), ": its item template has no ResourceItem."));
        // The copy is given back to the pool so that a wrong template does not leave a stray
        // object behind.
        pool->DestroyObject(go);
        return nullptr;
    }
    go->transform()->SetParent(resourcesSpawnPoint.Get(), true);
    // Set after the parent because it is relative to it: zero places the item on the spawn point.
    go->transform()->SetLocalPosition(engine::Vector3::zero);
    return item;
}

ResourceItem* Producer::GenerateResource() {
    // Unlike the batch routine this does not wait for room but returns null at once, and the
    // caller has to store the item itself.
    const OutputStorage* output = outputStorage.Get();
    if (!output || output->isFull) return nullptr;
    return SpawnResource();
}

void Producer::UpdateData() {
    OutputStorage* output = outputStorage.Get();
    // Start, an upgrade and custom upgrade data all lead here, so the storage is refreshed only
    // once the output, the saved data and the building item are all present.
    if (!output || !persistData || !buildingItem) return;
    output->SetFields(ProductCurrency::Of(ProduceItem().yieldResource), persistData->outputCapacity,
                      buildingItem->produceMethod);
}

void Producer::SetProduceDuration(float value) {
    _duration = value;
    // Start checks this flag, so a value set earlier is not overwritten by the saved duration.
    _hasCustomTiming = true;
}

void Producer::SetCustomUpgradeData(const CustomProducerUpgradeData& upgradeData) {
    UpdateData();
    SetProduceDuration(upgradeData.producerDuration);
}

void Producer::StartStorageTutorial(int index) {
    if (OutputStorage* output = outputStorage.Get()) output->StartTutorial(index);
}

void Producer::OnUnlocked() {
    Building::OnUnlocked();
    // The routine is started only on an object active in the hierarchy; an unlock while inactive
    // gets no speed-up.
    if (useSpeedUp && gameObject()->activeInHierarchy()) StartCoroutine(SpeedUp());
}

engine::Routine Producer::SpeedUp() {
    const float d = _duration;
    // A period of 6 s becomes 2 s for three seconds and then returns to 6 s.
    const float fast = d / kSpeedUpFactor;
    _duration = fast;
    co_await engine::WaitForSeconds(kSpeedUpSeconds);
    // A custom period or a cheat written meanwhile stands.
    if (_duration == fast) _duration = d;
}

void Producer::OnUpgraded(const Record& data) {
    Building::OnUpgraded(data);
    UpdateData();
}

void Producer::SetEditorPanelValues(IEditorPanel& panel) {
    if (dataType != DataType::Editor) return;
    if (auto* field = panel.doughStackCapacity(); field && outputStorage.Get())
        field->SetInitialValue(static_cast<float>(outputStorage.Get()->capacity));
    if (auto* field = panel.doughProducerDuration()) field->SetInitialValue(_duration);
}

void Producer::GetEditorPanelValues(IEditorPanel& panel) {
    if (dataType != DataType::Editor) return;
    OutputStorage* output = outputStorage.Get();
    if (auto* field = panel.doughStackCapacity(); field && output) {
        int capacity = output->capacity;
        // The capacity is written only when the conversion reports success; otherwise the storage
        // keeps its own.
        if (TryTruncateToInt(field->Value(), capacity, "doughStackCapacity")) output->capacity = capacity;
    }
    // Goes through the setter, so a panel value counts as custom timing and survives a later
    // Start.
    if (auto* field = panel.doughProducerDuration()) SetProduceDuration(field->Value());
    // Comes after the capacity write so that the storage checks itself against the new limit.
    if (output) output->CheckState();
}

}  // namespace Game::Scripts
