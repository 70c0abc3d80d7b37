#pragma once
// What the characters call in the layers above them (screens, offers). The higher layer
// implements these on its components; the characters hold them weakly, and an unset one does
// nothing.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/carrying/CarryingInterfaces.h"
#include "game/state/catalogue/GameAreaLevel.h"

namespace ZorvStudio {
class RangeInputField;
}
namespace ZorvStudio::ArcadeIdleSystem {
class SnapZone;
}

namespace Game::Scripts {

// The developer panel with the player's field.
class IPlayerEditorPanel : public ZorvStudio::ArcadeIdleSystem::IEditorPanel {
public:
    // The player's custom speed factor.
    virtual ZorvStudio::RangeInputField* playerSpeedMultiplier() const = 0;
};

// The costume selection screen's controller.
class IModelSelectController {
public:
    virtual ~IModelSelectController() = default;
    // The costume button shows the current costume's picture.
    virtual void SetSprite() = 0;
    virtual void SetModelPopupInteractable(bool state) = 0;
    // The button is usable again and shows the new costume.
    virtual void OnCharacterAnimationEnded() = 0;
};

class AIManagerBrain;

// The onboarding's end-of-tutorial event (the worker manager grants free workers then).
class IOnboardingEvents {
public:
    virtual ~IOnboardingEvents() = default;
    virtual engine::Event<>& onTutorialFinished() = 0;
};

// The level's snoring sound of sleeping chefs.
class ISleepSoundManager {
public:
    virtual ~ISleepSoundManager() = default;
    virtual void SetAiManagerBrain(AIManagerBrain* brain) = 0;
    // The café opened: sleeping chefs no longer snore, only the manager.
    virtual void SetCafeUnlocked() {}
};

// The staff screen.
class ICharacterUpgradeCanvas {
public:
    virtual ~ICharacterUpgradeCanvas() = default;
    // One-time set-up; a second call does nothing.
    virtual void Init() = 0;
};

// One hire row of the staff screen.
class ICharacterUpgradeView {
public:
    virtual ~ICharacterUpgradeView() = default;
    // Raised when the buy button is clicked (before the payment) and by a free upgrade.
    virtual engine::Event<ICharacterUpgradeView*>& onBuyButtonClick() = 0;
    // Raised after a watched advertisement's free upgrade succeeded.
    virtual engine::Event<ICharacterUpgradeView*>& onRewardedButtonClick() = 0;
    // Raises the row's level by one for free.
    virtual void GetFreeUpgrade() = 0;
};

// The super-worker reward.
class ISuperWorkerItem {
public:
    virtual ~ISuperWorkerItem() = default;
    virtual ZorvStudio::ArcadeIdleSystem::GameAreaLevel currentAreaLevel() const = 0;
};

// The café's customer seating, opened by the receptionist.
class ICafeCustomerManager {
public:
    virtual ~ICafeCustomerManager() = default;
    virtual void SetReceptionState(bool state) = 0;
    // The café was bought or loads bought: queues open and customers start coming (once).
    virtual void Init() {}
    // The café was just bought: the next customer to leave the queue counts as the tutorial's.
    virtual void CafeUnlockedEvent() {}
};

// The café reception offer.
class ICafeReception {
public:
    virtual ~ICafeReception() = default;
    // The zone at the reception desk; null when none.
    virtual ZorvStudio::ArcadeIdleSystem::SnapZone* snapZone() const = 0;
    virtual ICafeCustomerManager* cafeCustomerManager() const = 0;
    // Whether the receptionist is hired (read from the save once, then kept).
    virtual bool GetIsBought() { return false; }
    // Hires the receptionist: it walks to its desk and the hire is saved.
    virtual void GetReward() {}
    // Sends the receptionist offer's show event unless the receptionist was already granted.
    virtual void CheckShowKey() {}
};

class IChairGroup;

// A seated café customer as its seat sees it (the room customer's brain implements it).
class IRoomCustomer {
public:
    virtual ~IRoomCustomer() = default;
    // Eats the pizza that landed on its plate, worth `value`.
    virtual void StartEatingRoutine(int value) = 0;
    // The group's meal is over: it stands up and leaves.
    virtual void PizzaEatDone() = 0;
    virtual void DrinkRemove() = 0;
    virtual bool isVip() const = 0;
};

// One seat at a café table.
class IPlate {
public:
    virtual ~IPlate() = default;
    virtual bool HasItem() const = 0;
    virtual void SetHasItem(bool /*state*/) {}
    virtual bool HasCustomer() const = 0;
    virtual void SetHasCustomer(bool state) = 0;
    virtual bool ReadyToLaunch() const = 0;
    virtual void SetReadyToLaunch(bool state) = 0;
    // Pizzas the seated customer eats, set when it sits.
    virtual int Amount() const = 0;
    virtual void SetAmount(int amount) = 0;
    virtual IRoomCustomer* RoomCustomer() const = 0;
    virtual void SetRoomCustomer(IRoomCustomer* customer) = 0;
    virtual IChairGroup* Group() const = 0;
    virtual engine::Transform* SitTransform() const = 0;
    virtual engine::Transform* DrinkTransform() const = 0;
    // Local offset of the seated customer under the sit point.
    virtual engine::Vector3 SnapValues() const = 0;
    // Asks the table to hand out pizzas.
    virtual void FillPlate() = 0;
    virtual void DestroyPizza() = 0;
    virtual void AddValue(int v) = 0;
    virtual void SpawnMoneyWithDelay() = 0;
};

// The seats of one table that pay together.
class IChairGroup {
public:
    virtual ~IChairGroup() = default;
    // Called by a customer when it has eaten its last pizza.
    virtual void CheckIsEveryoneFull() = 0;
    // The group's seats in order; none from a group that does not list them.
    virtual std::vector<IPlate*> Plates() const { return {}; }
};

// The café customer manager's seat list.
class ICafeSeats {
public:
    virtual ~ICafeSeats() = default;
    // The seat becomes free for arriving customers.
    virtual void AddAvailablePlate(IPlate& plate) = 0;
};

class CafeCustomerManager;
class RoomCustomerBrain;

// A VIP customer served at a café table, beside its room customer's brain.
class IVipBrain {
public:
    virtual ~IVipBrain() = default;
    // Hands the VIP to its room customer, which takes a free seat.
    virtual void OnDequeue(CafeCustomerManager& manager) = 0;
    // Back at its start on the path, its request emptied and hidden.
    virtual void ResetBrain() = 0;
    // Back into its controller's list of available VIPs.
    virtual void CheckQueue() = 0;
};

// An offer that starts counting once the café is open (the VIP controller, the money vacuumer).
class ICafeUnlockListener {
public:
    virtual ~ICafeUnlockListener() = default;
    virtual void OnBuildingUnlocked() = 0;
};

// The party offer as its guests and the birthday customer see it.
class IPartyController {
public:
    virtual ~IPartyController() = default;
    virtual bool isStarted() const = 0;
    // The party table's seats; null when none.
    virtual IChairGroup* chairGroup() const = 0;
    // The customer whose birthday it is; null when the party has none.
    virtual RoomCustomerBrain* birthdayCustomer() const = 0;
    // Where the birthday customer waits between parties, and where it looks there.
    virtual engine::Transform* container() const = 0;
    virtual engine::Transform* lookDirection() const = 0;
    // A guest reached its seat, or the birthday customer the cake.
    virtual void OnPartyPersonReached() = 0;
    // After `delay` seconds the party's inputs close.
    virtual void OnPreReset(float delay) = 0;
    // The party is over and its offer counts down again.
    virtual void OnReset() = 0;
};

}  // namespace Game::Scripts
