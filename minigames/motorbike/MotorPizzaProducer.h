#pragma once
// The mini game's small pizza machine. It shows a pile of the pizzas the current level still needs;
// once they are paid for it throws the missing ones one by one into the mini game's input storage.
// Passive: waiting for pizzas or payment; Active: dropping; Transparent: the level is ready.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/buildings/MaterialChanger.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/MaterialType.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/rewards/ICreativeOffer.h"
#include "minigames/motorbike/SpeedGroup.h"

namespace Game::Scripts {

class MotorMiniGameManager;

class MotorPizzaProducer : public engine::MonoBehaviour,
                           public ZorvStudio::ArcadeIdleSystem::IEditorPanelSetter,
                           public ZorvStudio::ArcadeIdleSystem::IEditorPanelGetter,
                           public ICreativeOffer {
public:
    using MaterialType = ZorvStudio::ArcadeIdleSystem::MaterialType;
    using ResourceItem = ZorvStudio::ArcadeIdleSystem::ResourceItem;

    static constexpr float kMinimumLeave = 0.05f;  // the first pizza never leaves sooner
    static constexpr float kDropTail = 0.25f;      // after the last landing, before the drop ends
    static int AnimHash();

    engine::Ref<MotorMiniGameManager> motorMiniGameManager;
    engine::Ref<MaterialChanger> materialChanger;
    engine::Prefab itemTemplate;  // pooled pizza of the pile
    engine::Ref<engine::Transform> resourcesStackPoint;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::Animator> animator;
    int maxAmount = 10;  // shown on the pile; the rest wait hidden on the top slot
    float offset = 0.2f;
    float jumpDuration = 0.5f;
    float totalDropDuration = 0.0f;  // developer panel only: the timing is the speed groups'
    std::vector<engine::Ref<engine::GameObject>> pizzaZoneObjects;
    std::vector<SpeedGroup> speedGroups;
    MaterialType currentState = MaterialType::None;

    // Same state: ignored. A value outside the four throws std::invalid_argument naming "mt".
    void SetActivity(MaterialType mt);
    // A level arrived: the next switch to Passive always runs.
    void OnGetLevel() { currentState = MaterialType::Active; }
    // The whole drop's duration for `missing` pizzas.
    float DropDuration(int missing) const;

    void SetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;
    void GetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;
    void GetCreativeData(bool isFree, RewardClaimType claimType, float duration, const std::string& text) override;

    int itemCount() const { return _itemCount; }
    const std::vector<engine::Ref<ResourceItem>>& items() const { return _items; }

private:
    void RebuildPile();
    void LayoutPile();
    ResourceItem* RemovePizza();
    void StartDrop();
    engine::Routine DropOne(float leaveAt);
    engine::Routine FinishDrop(float after);
    void SetPileShown(bool shown);
    void SetZoneObjects(bool shown);
    void SetProducerZone(bool enabled);
    void SetAnim(bool on);

    std::vector<engine::Ref<ResourceItem>> _items;  // the pile, bottom first
    int _itemCount = 0;
};

}  // namespace Game::Scripts
