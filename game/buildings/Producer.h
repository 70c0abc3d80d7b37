#pragma once
// A building that puts items into its output storage on its own: a batch of its product every
// production period while the output has room, three times as fast for 3 s after its unlock.
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/buildings/Building.h"
#include "game/buildings/CustomProducerUpgradeData.h"
#include "game/carrying/DataType.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/IProducer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/OutputStorage.h"

namespace Game::Scripts {

class Producer : public Building,
                 public ZorvStudio::ArcadeIdleSystem::IProducer,
                 public ZorvStudio::ArcadeIdleSystem::IEditorPanelSetter,
                 public ZorvStudio::ArcadeIdleSystem::IEditorPanelGetter {
public:
    using ResourceItem = ZorvStudio::ArcadeIdleSystem::ResourceItem;
    using OutputStorage = ZorvStudio::ArcadeIdleSystem::OutputStorage;
    using IEditorPanel = ZorvStudio::ArcadeIdleSystem::IEditorPanel;
    static constexpr float kSpeedUpSeconds = 3.0f;
    static constexpr float kSpeedUpFactor = 3.0f;

    engine::Ref<OutputStorage> outputStorage;
    engine::Ref<engine::Transform> resourcesSpawnPoint;
    engine::Prefab itemTemplate;  // listed in the object pool's templates
    float jumpDuration = 0.25f;
    ZorvStudio::ArcadeIdleSystem::DataType dataType = ZorvStudio::ArcadeIdleSystem::DataType::Default;
    bool useBaked = false;
    bool useSpeedUp = true;
    int bakedValue = 0;
    bool isDisabled = false;

    void Start() override;
    void Update() override;

    bool CanProduce() const;
    // A new item of the template at the spawn point, in no storage; null without a pool or template.
    ResourceItem* SpawnResource() override;
    // None while the output is full.
    ResourceItem* GenerateResource();
    // Starts a batch of `amount` items, `duration` apart (the carrying code's seam).
    void GenerateResource(float duration, int amount) override;
    void SetProduceDuration(float value);
    void SetCustomUpgradeData(const CustomProducerUpgradeData& upgradeData);
    void StartStorageTutorial(int index);

    void SetEditorPanelValues(IEditorPanel& panel) override;
    void GetEditorPanelValues(IEditorPanel& panel) override;

    float duration() const { return _duration; }
    float miningTimer() const { return _miningTimer; }

protected:
    virtual const ZorvStudio::ArcadeIdleSystem::ProduceItem& ProduceItem() const;
    virtual void Tick();
    virtual engine::Routine GenerateResourceRoutine(float duration, int amount);
    virtual void UpdateData();
    void OnUnlocked() override;
    void OnUpgraded(const Record& data) override;

    // Waits for room in the output, takes an item and hands it over; false when none went in.
    engine::Routine AddOne(float duration, bool* added);
    // An item the output refused goes back to the pool as new.
    static void ReturnToPool(ResourceItem& item);

    float _miningTimer = 0.0f;
    float _duration = 0.0f;
    float _durationMultiplier = 1.0f;
    bool _hasCustomTiming = false;  // a custom period or a cheat came before the start hook

private:
    engine::Routine SpeedUp();
};

}  // namespace Game::Scripts
