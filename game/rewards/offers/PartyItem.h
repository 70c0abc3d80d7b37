#pragma once
// A party decoration or party table: a building bought in its zone. Once the whole party is bought
// it shows its party look; its storages take the party's pizzas, and the first pizza starts its
// animations and particles.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/buildings/Building.h"
#include "game/carrying/storages/InputStorage.h"

namespace Game::Scripts {

class PartyController;

class PartyItem : public Building {
public:
    static constexpr int kStarted = engine::Animator::StringToHash("Started");
    static constexpr int kEnded = engine::Animator::StringToHash("Ended");
    static constexpr int kIsStarted = engine::Animator::StringToHash("IsStarted");

    engine::Ref<PartyController> partyController;
    std::vector<engine::Ref<engine::GameObject>> items;  // shown while the party item is in use
    engine::Ref<engine::GameObject> availableItem;       // shown once the party is available
    std::vector<engine::Ref<engine::Animator>> animators;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage>> inputStorages;

    void Awake() override;
    void OnDestroy() override;

    void CheckRelatedBuildings();
    void OnItemAdd();
    void OnReady() { SetActiveItems(true); }
    void OnReset();
    void OnPreReset();
    void OnRewardCompleted() { RemoveAllItems(); }
    void SetActiveItems(bool state);
    void SetAnimators(bool state);
    void ChangeMaterialActive();
    void OnPartyAvailable(bool isReached);

    bool isStarted() const { return _isStarted; }

private:
    void ToggleItems(bool state);
    void RemoveAllItems();
    void SetStorages(bool state);
    void ToggleParticles(bool state);
    void OnStorageItemAdded(ZorvStudio::ArcadeIdleSystem::ResourceItem*) { OnItemAdd(); }

    bool _isStarted = false;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage>> _listened;
};

}  // namespace Game::Scripts
