/*
 * Holds the plain values that shape a recording, grouped into structs with defaults inside one
 * settings object. Conveyor parts share that object through a pointer and read the machine and
 * reference groups directly, so edits there reach them without an apply step. The ApplyValues
 * family instead passes a group's type on to the scene's manager. GetGroup joins a resource type
 * to the models listed under the references.
 */
#pragma once
// The recording set's values, group by group, as the designer leaves them. The manager pushes
// them into the scene and writes a few back while the level runs (the light, camera entry 0,
// the canvas list, the key-binding text, the chosen costume and vehicle).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "game/characters/customers/CreativeCustomerValues.h"
#include "game/characters/looks/ModelType.h"
#include "game/characters/looks/VehicleType.h"
#include "game/rewards/CreativeRewardGroup.h"
#include "game/rewards/RewardClaimType.h"
#include "game/state/managers/CreativeUISettings.h"

namespace Game::Scripts {

enum class CreativeGameType { Pizza = 0, Dowlen = 1 };
enum class CreativeRewardShowType { ShowSelected = 0, HideAll = 1 };
// Tells the manager which part of the settings to apply; each ApplyValues shortcut below passes
// one of these.
enum class CreativeSettingType {
    Start = 0,
    Gameplay = 1,
    Player = 2,
    Customers = 3,
    UI = 4,
    Camera = 5,
    Sound = 6,
    Other = 7
};
enum class CreativeResourceType { Dough = 0, Pizza = 1, Drink = 2 };
enum class CreativeSoundType { Stack = 0, MoneyEarn = 1 };

struct CreativeStartSettings {
    CreativeGameType gameType = CreativeGameType::Pizza;
    bool disableFirstTutorial = false;
    bool disableArrows = false;
    bool disableRewardedShow = false;
    int earnMoneyAtStart = 0;
    RewardClaimType rewardClaimType = RewardClaimType::Popup;
    float zoneCompleteDuration = 1.0f;
    std::string freeText;
    CreativeRewardShowType rewardShowType = CreativeRewardShowType::ShowSelected;
    std::vector<CreativeRewardGroup> showingRewards;
};

struct CreativeGameplaySettings {
    bool useBoxing = false;
    bool showBuildingTutorial = false;
    bool showSaucerTutorial = false;
    bool showRewardCamera = false;
    bool customItemValue = false;
    engine::Quaternion lightRotation = engine::Quaternion::identity;
    int itemValue = 1;
    bool sendMoneyToBuilding = true;
    float moneyJumpPower = 1.0f;
    float moneyJumpDuration = 0.5f;
    float producerProduceDuration = 1.0f;
    float buildingSpendDuration = 1.0f;
    float dropZoneStartDuration = 0.5f;
    int earnMoneyAmount = 0;
    int targetFPS = 60;
};

// Speeds, timing and belt scroll are read every frame. Type, scale, offsets and rotateW are read
// when a carrier loads its model, so a change to those shows from its next lap.
struct CreativeMachineSettings {
    CreativeResourceType resourceType = CreativeResourceType::Dough;
    // Drives belt and carriers together. At 2, a tileOffset of 0.5 scrolls the belt by one texture
    // length per second, and an itemSpeedMultiplier of 1.5 moves carriers at 3.
    float speed = 1.0f;
    // Seconds counted up between spawns; zero or less spawns on every frame.
    float spawnDuration = 1.0f;
    float itemScale = 1.0f;
    // Half-width of the random spread on each axis: 0.2 places the model between -0.2 and 0.2.
    engine::Vector3 itemPositionOffset;
    // Spread of raw quaternion components, not degrees; the carrier combines them with rotateW and
    // normalises the result.
    engine::Vector3 itemRotateOffset;
    float tileOffset = 0.0f;
    float itemSpeedMultiplier = 1.0f;
    // The larger this is against the rotation spread, the smaller the tilt. At 0, a non-zero
    // spread gives half a turn about a random axis, while no spread at all leaves the model
    // unrotated.
    float rotateW = 0.0f;
};

struct CreativePlayerSettings {
    float moveSpeed = 1.0f;
    float stackDuration = 0.1f;
    int stackCapacity = 10;
    ModelType modelType = ModelType::Chef;
    VehicleType vehicleType = VehicleType::None;
    bool hideMax = false;
};

struct CreativeCameraValues {
    std::string id;
    bool isOrtho = false;
    float orthoSize = 0.0f;
    engine::Quaternion rotation = engine::Quaternion::identity;
    engine::Vector3 followOffset;
};

struct CreativeCameraSettings {
    int cameraType = 0;
    std::vector<CreativeCameraValues> cameraValues;
    CreativeCameraValues switchCamValue;
    float blendTime = 0.5f;
};

struct CreativeSoundGroup {
    CreativeSoundType type = CreativeSoundType::Stack;
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    int soundIndex = 0;
    float soundVolume = 1.0f;
    float lockDuration = 0.1f;
};

struct CreativeSoundSettings {
    std::vector<CreativeSoundGroup> soundGroups;
    bool useMainMusic = true;
    bool useSaucerSleepSound = false;
};

struct CreativeOtherSettings {
    bool applyValuesWithDelay = false;
    float buildingOpenDelay = 0.2f;
    float machineItemJumpDuration = 0.3f;
    int itemAddAmount = 1;
    std::string keyBindings;
};

struct CreativeResourceGroup {
    CreativeResourceType resourceType = CreativeResourceType::Dough;
    // One is picked at random per lap; with none, the carrier travels without a model.
    std::vector<engine::Prefab> objects;
    engine::Vector3 offset;
};

struct CreativeCustomerGroup {
    CreativeCustomerType type = CreativeCustomerType::Person;
    engine::Prefab customer;
};

struct CreativeItemReferences {
    // The prefab needs a CreativeResource component, or carriers stay without a model.
    engine::Prefab creativeResourceObject;
    engine::Prefab creativeResource;
    // The prefab needs a CreativeResourceHolder component, or the spawner logs a warning and adds
    // no carrier.
    engine::Prefab creativeResourceHolderObject;
    // With two groups of one type, GetGroup finds only the first.
    std::vector<CreativeResourceGroup> resourceGroups;
    std::vector<CreativeCustomerGroup> customerGroups;
};

class CreativeSettings {
public:
    CreativeStartSettings start;
    CreativeGameplaySettings gameplay;
    CreativeMachineSettings machine;
    CreativePlayerSettings player;
    CreativeCustomerSettings customers;
    Managers::CreativeUISettings UI;
    CreativeCameraSettings camera;
    CreativeSoundSettings sound;
    CreativeOtherSettings other;
    CreativeItemReferences references;

    // The first group of that resource type, else an empty one.
    CreativeResourceGroup GetGroup(CreativeResourceType type) const;

    // The asset's buttons. Applying, filling the canvas list and earning act only while the game
    // runs; applying and the bindings text need a manager in the scene.
    void ApplyValuesStart() { ApplyValues(CreativeSettingType::Start); }
    void ApplyValuesGameplay() { ApplyValues(CreativeSettingType::Gameplay); }
    void ApplyValuesPlayer() { ApplyValues(CreativeSettingType::Player); }
    void ApplyValuesCustomers() { ApplyValues(CreativeSettingType::Customers); }
    void ApplyValuesUI() { ApplyValues(CreativeSettingType::UI); }
    void ApplyValuesCamera() { ApplyValues(CreativeSettingType::Camera); }
    void ApplyValuesSound() { ApplyValues(CreativeSettingType::Sound); }
    void ApplyValuesOther() { ApplyValues(CreativeSettingType::Other); }
    void ApplyValues(CreativeSettingType type);
    void LogKeyBindings();
    void FillCanvasList();
    // Earns `gameplay.earnMoneyAmount` in money.
    void EarnMoney();
    // The developer panel's confined clear: the data folder stays, with its configuration and
    // journals. It acts at any time.
    static void ClearData();
};

}  // namespace Game::Scripts
