#pragma once
// What the managers call in the layers above them (loader, menus, rewards, advertisements,
// analytics, the player hub, tutorial hands). The higher layer implements these on its
// components and registers them in ManagerSeams or links them in the scene.
#include <string>

#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"

namespace engine {
class Behaviour;
class CameraBrain;
class Transform;
}

namespace Game::Scripts::Managers {

// The start-up scene loader.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    // Ends at once when the scene is loading or loaded already.
    virtual engine::Routine LoadSceneRoutine(std::string sceneName, engine::LoadSceneMode mode,
                                             bool allowSceneActivation) = 0;
    // Ends at once when the scene is not loaded.
    virtual engine::Routine UnloadSceneRoutine(std::string sceneName) = 0;
    // Starts the unload on the loader when the scene is loaded.
    virtual void UnloadSceneAsync(const std::string& sceneName) = 0;
    virtual void SetSceneActive(const std::string& sceneName) = 0;
};

class IMenuManager {
public:
    virtual ~IMenuManager() = default;
    virtual void SetActiveCanvases(bool state) = 0;
    // Shakes the money counter: the player stands in a payment zone and cannot pay.
    virtual void ShakeMoney() = 0;
};

// The onboarding's guidance that buildings and offers ask for; the onboarding component is linked
// once, as CarryingSeams::onboarding, and implements this beside the storage hooks.
class IOnBoarding {
public:
    virtual ~IOnBoarding() = default;
    // A short camera show of a zone just completed.
    virtual void ZoneCompleteShort(engine::Transform* target) = 0;
    // The camera tour over several targets, by its index.
    virtual void ShowMultipleTargets(int index) = 0;
    // The machine line's hooks; an onboarding without them ignores them.
    virtual void UpdateShiftingItems() {}
    // The largest line-length index over the onboarding's machines.
    virtual int GetHighestIndex() { return 0; }
    virtual void AddTarget(engine::Transform* /*target*/, float /*distance*/, float /*cameraDuration*/, bool /*state*/,
                           bool /*isRealTutorialStep*/) {}
    virtual void SetArrowsActivity(bool /*player*/, bool /*zone*/, engine::Transform* /*lookTarget*/) {}
    virtual void SetAllArrowsActivity(bool /*state*/) {}
    virtual void SetTempTutorial(bool /*state*/, engine::Transform* /*target*/) {}
};

// The world offers.
class IRewardManager {
public:
    virtual ~IRewardManager() = default;
    virtual void SetRewardsWorking(bool state) = 0;
    // Withdraws the rewarded vehicle offer for good.
    virtual void DisableVehicleItem() = 0;
};

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // Starts the advertisement manager on the scene's mediation manager.
    virtual void Init(engine::Behaviour& appLovinMaxManager) = 0;
};

class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    virtual void OnClickRestartButton() = 0;
};

// The part of a player area record the game manager reads and writes.
struct AreaLevelRecord {
    ZorvStudio::ArcadeIdleSystem::GameAreaLevel gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;
    RoomType lastVisitedRoomType = RoomType::Factory;
};

// The level's player hub.
class IPlayerRefs {
public:
    virtual ~IPlayerRefs() = default;
    // The player's record of an area; null when the hub has none for it.
    virtual AreaLevelRecord* FindAreaRef(ZorvStudio::ArcadeIdleSystem::GameAreaLevel area) = 0;
    // The player brain's movement switch.
    virtual void SetMovementActive(bool state) = 0;
    // The player's camera brain; null when the hub has none.
    virtual engine::CameraBrain* MainBrain() { return nullptr; }
};

// A tutorial hand of the start-up screens.
class IJoystickHand {
public:
    virtual ~IJoystickHand() = default;
    virtual void EnableHand(bool state) = 0;
};

}  // namespace Game::Scripts::Managers
