#pragma once
// What the carrying code calls in the layers above it (characters, buildings, the onboarding, the
// developer panel, the mini game). Those layers implement these on their components; links to
// them are engine::Ref<engine::Behaviour> cast at use.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "game/carrying/CharacterType.h"
#include "game/carrying/MoneyCollectType.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace ZorvStudio {
class RangeInputField;
}

namespace ZorvStudio::ArcadeIdleSystem {

class CharacterItem;
class Currency;
class CurrencyFloater;
class IdleStack;
class ResourceItem;
class Storage;
namespace Data {
class CharacterPersistData;
}

// A walking figure's character core: the part storages and zones read.
class ICarryingCharacter {
public:
    virtual ~ICarryingCharacter() = default;
    virtual CharacterType characterType() const = 0;
    // The carried stack; null for a character without one.
    virtual IdleStack* idleStack() const = 0;
    virtual bool isCharacterStopped() const = 0;
    // Clears the once-per-stay fired flag of the zone wait, so it can fire again.
    virtual void ClearZoneWaitFired() = 0;
    // The zone-wait parts the carried stack uses. Until a character has them: no event (null), the
    // wait never completes, no carry flag, no brain records.
    // Raised once per stay with the storage's collider when the zone wait completes.
    virtual engine::Event<engine::Collider&>* zoneWaitCompleted() { return nullptr; }
    virtual bool IsZoneWaitCompleted() const { return false; }
    // The animator's carry flag.
    virtual void SetCarrying(bool) {}
    // The brain's catalogue character and saved record.
    virtual std::shared_ptr<CharacterItem> brainCharacterItem() const { return nullptr; }
    virtual std::shared_ptr<Data::CharacterPersistData> persistData() const { return nullptr; }
    // The brain's saved record taken again from the wallet.
    virtual void InitCharacterPersistData() {}
};

// A character animator's carry flag (the super worker's).
class ICarryAnimator {
public:
    virtual ~ICarryAnimator() = default;
    virtual void SetCarrying(bool state) = 0;
};

// The super worker's brain, which drives its stack one item at a time.
class ISuperWorkerBrain {
public:
    virtual ~ISuperWorkerBrain() = default;
    // The storage it is serving; null when none.
    virtual Storage* relatedStorage() const = 0;
    virtual void SetTaskTakeItem() = 0;
    virtual void SetTaskDropItem() = 0;
    virtual void OnStorageEmptyOrStackFull() = 0;
    virtual void OnStorageFullOrStackEmpty() = 0;
};

// Told when the game manager's area level changes.
class IAreaLevelGetter {
public:
    virtual ~IAreaLevelGetter() = default;
    virtual void OnAreaLevelChanged() = 0;
};

// The level's player hub (player references with the player brain).
class IPlayerHub {
public:
    virtual ~IPlayerHub() = default;
    // The player's character; null when the hub has none yet.
    virtual ICarryingCharacter* character() const = 0;
    virtual bool IsPlayerVisible() const = 0;
    // The player brain stands still (no joystick input).
    virtual bool IsPlayerStopped() const = 0;

    // The money settings; until a hub has them: Jump to no point (notes jump where they are), a
    // multiplier of 1, no camera.
    virtual MoneyCollectType moneyCollectType() const { return MoneyCollectType::Jump; }
    virtual engine::Transform* moneyPoint() const { return nullptr; }
    virtual float moneyJumpDuration() const { return 0.25f; }
    virtual float moneyJumpPower() const { return 1.0f; }
    virtual engine::Ease moneyJumpEase() const { return engine::Ease::OutCubic; }
    virtual engine::Ease moneyDestroyEase() const { return engine::Ease::OutBack; }
    // The player's income factor, at least 1.
    virtual float MoneyMultiplier() const { return 1.0f; }
    virtual engine::Camera* mainCam() const { return nullptr; }
    // The object that carries the player brain.
    virtual engine::GameObject* playerBrainObject() const { return nullptr; }
};

// The onboarding controller's storage hooks.
class IOnboarding {
public:
    virtual ~IOnboarding() = default;
    virtual void OnCafeTutorialPizzaTakeDone() = 0;
    virtual void OnCafePartyPizzaTakeDone() = 0;
    virtual void StartHrUpgradeTutorial() = 0;
    virtual void OnDeskTakeDone() = 0;
    virtual void OnPartyTakeDone() = 0;
    // The stack's tutorial steps. Until the onboarding has them: no step runs (-1), nothing is kept.
    // The first-tutorial step now running.
    virtual int tutorialCount() const { return -1; }
    // The first item any stack received; the follower made at step 4.
    virtual engine::Transform* firstPizza() const { return nullptr; }
    virtual void SetFirstPizza(engine::Transform*) {}
    virtual engine::Transform* firstDough() const { return nullptr; }
    virtual void SetFirstDough(engine::Transform*) {}
    virtual void StartRelatedTutorial(int, bool, bool) {}
    // The first café customer left its queue for a seat.
    virtual void OnCafeQueueDone() {}
};

// A producer building.
class IProducer {
public:
    virtual ~IProducer() = default;
    // Starts, on the producer, making `amount` items into its output storage `duration` apart.
    virtual void GenerateResource(float duration, int amount) = 0;
    // One new item at the spawn point, not stored; null from a producer that makes none this way.
    virtual ResourceItem* SpawnResource() { return nullptr; }
};

// The machine line, whose count of baked items a machine output lowers.
class IMachine {
public:
    virtual ~IMachine() = default;
    virtual int slotIndex() const = 0;
    virtual void SetSlotIndex(int value) = 0;
};

// A VIP customer told of the pizzas its request storage receives.
class IVipBrain {
public:
    virtual ~IVipBrain() = default;
    virtual void OnItemTake() = 0;
    virtual void OnCapacityFull() = 0;
};

// A flip-book mesh animation.
class IAnimatedMesh {
public:
    virtual ~IAnimatedMesh() = default;
    virtual void Play(const std::string& animName, bool useRandomIndex) = 0;
};

// The motorbike mini game's manager.
class IMotorMiniGame {
public:
    virtual ~IMotorMiniGame() = default;
    virtual void OnPizzaScaleTweenCompleted() = 0;
    // The points of all the mini game's levels; 0 for a game without them.
    virtual int GetTotalPoint() const { return 0; }
    // Raised a moment after the end-of-ride claim panel hides; null for a game without one.
    virtual engine::Event<>* onClaimHidedWithDelay() { return nullptr; }
};

// The developer panel's value fields.
class IEditorPanel {
public:
    virtual ~IEditorPanel() = default;
    virtual RangeInputField* deskCapacity() const = 0;
    // Null on a panel without the field.
    virtual RangeInputField* playerStackCapacity() const { return nullptr; }
    // Fills the fields from the game's current values when the panel opens.
    virtual void SetEditorPanelValues() {}
    // The dough producer's fields; a panel without them gives null.
    virtual RangeInputField* doughStackCapacity() const { return nullptr; }
    virtual RangeInputField* doughProducerDuration() const { return nullptr; }
    // The pizza machine's fields.
    virtual RangeInputField* machineInputCapacity() const { return nullptr; }
    virtual RangeInputField* machineLineSpeed() const { return nullptr; }
    virtual RangeInputField* machineTakeDuration() const { return nullptr; }
    // The tutorial's zone-complete camera seconds.
    virtual RangeInputField* cameraShowDuration() const { return nullptr; }
    // The café customers' fields.
    virtual RangeInputField* customerEatMin() const { return nullptr; }
    virtual RangeInputField* customerEatMax() const { return nullptr; }
    virtual RangeInputField* customerEatDuration() const { return nullptr; }
    virtual RangeInputField* customerMoveSpeed() const { return nullptr; }
    virtual RangeInputField* customerSpawnInterval() const { return nullptr; }
};

class IEditorPanelSetter {
public:
    virtual ~IEditorPanelSetter() = default;
    virtual void SetEditorPanelValues(IEditorPanel& panel) = 0;
};

class IEditorPanelGetter {
public:
    virtual ~IEditorPanelGetter() = default;
    virtual void GetEditorPanelValues(IEditorPanel& panel) = 0;
};

// The menu manager's part that currency flights use: its floaters, the canvas they fly on and the
// shop's counters they land on. Reached through the game managers' menu manager link.
class ICurrencyMenu {
public:
    virtual ~ICurrencyMenu() = default;
    // The money, diamond or ticket floater; the money one for any other currency.
    virtual CurrencyFloater* GetCurrencyFloater(const std::shared_ptr<Currency>& currency) = 0;
    virtual engine::RectTransform* moneyCanvas() const = 0;
    // The icons of the shop's counters.
    virtual engine::Transform* moneyIcon() const = 0;
    virtual engine::Transform* diamondIcon() const = 0;
    virtual engine::Transform* ticketIcon() const = 0;
    // Calls InitFirstTime on the currency's counter when it is a ticket counter; false when the
    // menu has no counter for the currency.
    virtual bool InitTicketCounter(const std::shared_ptr<Currency>& currency) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
