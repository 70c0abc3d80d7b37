#pragma once
// Turns a level into a set for recording advertisement videos: gathers the scene's objects at
// creation, applies the start values once, then the other groups at start (and again a second
// later when asked), and fires the bound actions on key presses.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Light.h"
#include "engine/input/KeyCode.h"
#include "framework/core/events/Singleton.h"
#include "tools/promo/CreativeSettings.h"

namespace ZorvStudio::ArcadeIdleSystem {
class CurrencySender;
class CurrencyFloater;
class MoneySpawner;
class IdleStack;
class OutputStorage;
}  // namespace ZorvStudio::ArcadeIdleSystem

namespace Game::Scripts {

namespace Managers {
class ComplexItem;
}
class Building;
class OnBoarding;
class Producer;
class Machine;
class RewardManager;
class RewardItem;
class Saucer;
class SleepSoundManager;
class WallSave;
class PlayerRefs;
class MotorMiniGameManager;
class CustomerRoad;
class CreativeCanvasController;
class CreativeButton;
class StorageDropPairs;
class CreativeCustomer;

struct KeyBindingStruct {
    engine::Event<> onPressed;
    engine::KeyCode keyCode = engine::KeyCode::None;
    std::string info;
};

struct BuildingGroup {
    engine::Ref<Building> building;
    float delay = 0.0f;
};

struct BuildingGroups {
    std::vector<BuildingGroup> buildingGroups;
};

struct CreativeReferences {
    engine::Ref<CreativeCanvasController> creativeCanvasController;
    engine::Prefab resourceObject;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::VirtualCamera> followerCam;
    engine::Ref<engine::VirtualCamera> switchCam;
    engine::Ref<engine::Camera> cameraMain;
    engine::Ref<engine::Light> light;
    engine::Ref<engine::CameraBrain> cameraBrain;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::CurrencySender>> currencySender;
    std::vector<engine::Ref<PlayerRefs>> playerRefs;
    std::vector<engine::Ref<OnBoarding>> onBoarding;
    std::vector<engine::Ref<WallSave>> wallSave;
    std::vector<engine::Ref<Managers::ComplexItem>> mainComplexItem;
    std::vector<engine::Ref<RewardManager>> rewardManager;
    std::vector<engine::Ref<MotorMiniGameManager>> motorMiniGameManager;
    std::vector<engine::Ref<SleepSoundManager>> sleepSoundManager;
    std::vector<engine::Ref<Building>> buildings;
    std::vector<engine::Ref<Producer>> producers;
    std::vector<engine::Ref<Machine>> machines;
    std::vector<engine::Ref<RewardItem>> rewardItems;
    std::vector<engine::Ref<Saucer>> saucers;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::OutputStorage>> outputStorages;  // set in the scene
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::MoneySpawner>> moneySpawner;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::IdleStack>> idleStacks;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::CurrencyFloater>> currencyFloaters;
    std::vector<engine::Ref<CustomerRoad>> spawnerRoads;
    engine::Ref<StorageDropPairs> storageDropPairs;
};

class CreativeManager : public ZorvStudio::Singleton<CreativeManager> {
public:
    static constexpr std::string_view kObjectName = "CreativeManager";

    std::shared_ptr<CreativeSettings> item;
    CreativeReferences references;
    std::vector<BuildingGroups> groups;
    std::deque<KeyBindingStruct> keyBindings;  // events stay put as bindings are added

    void RegisterInstance() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Runs the group, then sets every producer's time. An unknown type throws std::out_of_range.
    void ApplyValues(CreativeSettingType type);
    void ApplyAllValues();
    void GetReferences();
    std::string GetKeyBindingsLog() const;
    std::vector<std::string> GetCanvasNameList() const;
    bool OnButtonClicked(int level, const Managers::CreativeButtonData& data, CreativeButton* creativeButton);
    void OnBuildingUnlocked(engine::Object* unlocked);
    // A new pooled copy of the template for the customer values with that id; null when no values
    // or no customer group of their type match, or the pool gives no customer.
    CreativeCustomer* GetCreativeCustomer(const std::string& creativeCustomerId);
    // The k-th group with a building (from 1) opens k × `other.buildingOpenDelay` after the call.
    void SetBuildingDelay(std::vector<BuildingGroup>& list) const;

    // Actions, bound to keys in the scene.
    void EarnMoney();
    void GetModel(int index);
    void GetVehicle(int index);
    void OpenBuildings(int index);
    void SleepAllSaucers();
    void OpenWalls(int value);
    void TriggerJumpGroup(int index);
    void AddResourceItem();
    void SwitchCamera();

    bool isInitialized() const { return _isInitialized; }
    bool isCameraSwitched() const { return _isCameraSwitched; }
    bool isMoneySoundLocked() const { return _isMoneySoundLocked; }

private:
    void ApplyStart();
    void ApplyGameplay();
    void ApplyPlayer();
    void ApplyCustomers();
    void ApplyUI();
    void ApplyCamera();
    void ApplySound();
    void SetVirtualCameraValues(engine::VirtualCamera& camera, const CreativeCameraValues& values);
    void OnMoneyEarned();
    engine::Routine ApplyAgainLater();
    engine::Routine UnlockMoneySound(float seconds);

    bool _isInitialized = false;
    bool _isStartValuesApplied = false;
    bool _isMoneySoundLocked = false;
    bool _isCameraSwitched = false;
    bool _jumpAccepted = true;  // the input storage's answer to the last jump
};

// The key's name as the bindings list shows it ("A", "Alpha1", "Space").
std::string KeyName(engine::KeyCode key);
// The key of that name; nothing for a name no key has (numbers included).
std::optional<engine::KeyCode> KeyFromName(std::string_view name);

}  // namespace Game::Scripts
