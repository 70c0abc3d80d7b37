/*
 * Pushes the values in a CreativeSettings object onto live scene objects and offers actions that
 * alter the scene while it plays. RegisterInstance makes sure the settings exist, gathers the
 * references and applies the Start group; Start then applies the other groups through ApplyValues.
 * GetReferences also writes in the other direction, copying the scene's light rotation and
 * follower camera view into the settings, so it has to run before the groups that push them back.
 * Update raises the event of a pressed key binding, and wallet earnings arrive through
 * OnMoneyEarned. References are read through Get() and tested for null, so an absent object costs
 * its own step and the rest continue.
 */
#include "tools/promo/CreativeManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Canvas.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/buildings/Producer.h"
#include "game/buildings/WallSave.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/Saucer.h"
#include "game/buildings/machine/SleepSoundManager.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/carrying/money/CurrencySender.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/zones/DropZone.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/characters/player/GameAreaLevelReference.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/rewards/RewardItem.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "tools/promo/CreativeCanvasController.h"
#include "tools/promo/CreativeCustomer.h"
#include "tools/promo/StorageDropPairs.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleInventory;
namespace Idle = ZorvStudio::ArcadeIdleSystem;

namespace {

// Refills a list with the scene's objects of one type. Clearing first lets GetReferences run again
// without entering an object twice.
template <typename T>
void Gather(std::vector<engine::Ref<T>>& out) {
    out.clear();
    for (T* found : engine::FindObjectsOfType<T>(true)) out.emplace_back(found);
}

// Euler angles each in [0, 360), as the designer reads them back.
engine::Quaternion PositiveEuler(const engine::Quaternion& q) {
    engine::Vector3 e = q.eulerAngles();
    auto wrap = [](float a) {
        // The remainder keeps the sign of its input, so a negative result needs one more turn:
        // -450 gives -90, then 270, while 725 gives 5.
        a = std::fmod(a, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    };
    return engine::Quaternion::Euler(wrap(e.x), wrap(e.y), wrap(e.z));
}

}  // namespace

// Letters, digits and function keys are worked out from their distance to the first key of their
// range, which needs each range to be consecutive in KeyCode. The remaining named keys come from
// the switch. KeyFromName searches by calling this function, so a name changed here changes what
// it accepts too.
std::string KeyName(engine::KeyCode key) {
    using engine::KeyCode;
    const int code = static_cast<int>(key);
    if (code >= static_cast<int>(KeyCode::A) && code <= static_cast<int>(KeyCode::Z))
        return std::string(1, static_cast<char>('A' + (code - static_cast<int>(KeyCode::A))));
    if (code >= static_cast<int>(KeyCode::Alpha0) && code <= static_cast<int>(KeyCode::Alpha9))
        return "Alpha" + std::to_string(code - static_cast<int>(KeyCode::Alpha0));
    // The offset starts at zero but the names start at 1, hence the added one: F1 is 0 + 1 and
    // gives "F1", F12 is 11 + 1 and gives "F12".
    if (code >= static_cast<int>(KeyCode::F1) && code <= static_cast<int>(KeyCode::F12))
        return "F" + std::to_string(code - static_cast<int>(KeyCode::F1) + 1);
    switch (key) {
        case KeyCode::None:
            return "None";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Return:
            return "Return";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::UpArrow:
            return "UpArrow";
        case KeyCode::DownArrow:
            return "DownArrow";
        case KeyCode::LeftArrow:
            return "LeftArrow";
        case KeyCode::RightArrow:
            return "RightArrow";
        default:
            // A key with no name of its own is shown as its decimal code. KeyFromName turns down
            // names that begin with a digit, so this text does not convert back to a key.
            return std::to_string(code);
    }
}

// Tries the codes from 1 up to kKeyCodeLimit, exclusive, and returns the first whose KeyName
// equals the text. The comparison is exact, so "space" does not find Space. Building a string for
// each code makes this a slow lookup, better kept out of per-frame work.
std::optional<engine::KeyCode> KeyFromName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return std::nullopt;
    for (int code = 1; code < engine::kKeyCodeLimit; ++code) {
        const auto key = static_cast<engine::KeyCode>(code);
        if (KeyName(key) == name) return key;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- creation and frame

void CreativeManager::RegisterInstance() {
    Singleton::RegisterInstance();
    // The settings must exist before the next two calls: GetReferences writes the light rotation
    // and the default camera view into them, and the Start group reads them. Settings assigned
    // beforehand are kept.
    if (!item) item = std::make_shared<CreativeSettings>();
    GetReferences();
    ApplyValues(CreativeSettingType::Start);
}

// Rebuilds the links that can be found by searching the scene. The canvas controller, resource
// template, money audio source, switch camera and output storages are not searched for and keep
// whatever was assigned to them. A missing follower camera, directional light or camera brain is
// logged and left null, and the later steps test for that.
void CreativeManager::GetReferences() {
    CreativeReferences& r = references;
    r.mainComplexItem.clear();
    // Other objects may share the tag (the walls' camera probe); the one with a virtual camera counts.
    r.followerCam = nullptr;
    for (engine::GameObject* tagged : engine::GameObject::FindGameObjectsWithTag("FollowerCam"))
        if (auto* camera = tagged->GetComponent<engine::VirtualCamera>()) {
            r.followerCam = camera;
            break;
        }
    if (!r.followerCam)
        engine::Log::Warning(
            "CreativeManager: no virtual camera tagged \"FollowerCam\"; the camera steps are skipped.");

    for (Managers::ComplexItem* gate : engine::FindObjectsOfType<Managers::ComplexItem>(true)) {
        // Takes the first gate that points to a main item and stops, so the list ends up with one
        // entry or none.
        if (Managers::ComplexItem* main = gate->mainComplexItem.Get()) {
            r.mainComplexItem.emplace_back(main);
            break;
        }
    }

    r.light = nullptr;
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>(true))
        if (light->type == engine::LightType::Directional) {
            r.light = light;
            break;
        }
    if (!r.light) engine::Log::Warning("CreativeManager: the scene has no directional light; its rotation is not set.");

    Gather(r.currencySender);
    Gather(r.buildings);
    Gather(r.rewardManager);
    Gather(r.motorMiniGameManager);
    Gather(r.sleepSoundManager);
    Gather(r.playerRefs);
    Gather(r.onBoarding);
    Gather(r.wallSave);
    Gather(r.producers);
    Gather(r.machines);
    Gather(r.rewardItems);
    Gather(r.saucers);
    Gather(r.moneySpawner);
    Gather(r.idleStacks);
    Gather(r.currencyFloaters);
    auto pairs = engine::FindObjectsOfType<StorageDropPairs>(true);
    r.storageDropPairs = pairs.empty() ? nullptr : pairs.front();
    r.spawnerRoads.clear();
    // Roads not marked as spawners are left out here, so ApplyCustomers never sends them the
    // customer settings.
    for (CustomerRoad* road : engine::FindObjectsOfType<CustomerRoad>(true))
        if (road->isSpawner) r.spawnerRoads.emplace_back(road);

    // The main camera has to be found before the default view is built below, because that view
    // reads its projection from it.
    r.cameraMain = engine::Camera::main();
    r.cameraBrain = r.cameraMain ? r.cameraMain->GetComponent<engine::CameraBrain>() : nullptr;
    if (!r.cameraBrain)
        engine::Log::Warning("CreativeManager: the main camera has no brain; the switch blend is not set.");

    // Stores the scene's own rotation in the settings, replacing the value held there.
    // ApplyGameplay writes the setting to the light, so the light keeps its scene angle until the
    // setting is changed after this point.
    if (engine::Light* light = r.light.Get()) item->gameplay.lightRotation = light->transform()->rotation();

    if (engine::VirtualCamera* follower = r.followerCam.Get()) {
        CreativeCameraValues scene;
        scene.id = "Default";
        // The scene's own projection and lens, so choosing entry 0 gives back the view the level
        // was made with (an orthographic level would otherwise turn perspective at size 0).
        scene.isOrtho = r.cameraMain && r.cameraMain->orthographic();
        scene.orthoSize = scene.isOrtho ? follower->lens.orthographicSize : 0.0f;
        scene.rotation = follower->transform()->rotation();
        scene.followOffset = follower->followOffset;
        auto& values = item->camera.cameraValues;
        // Entry 0 is reserved for the scene's view and is overwritten on each gathering; entries
        // from 1 up are left alone. Without a follower camera the list is not touched and may stay
        // empty, which the range check in ApplyCamera allows for.
        if (values.empty())
            values.push_back(scene);
        else
            values[0] = scene;
    }
}

void CreativeManager::Start() {
    ApplyAllValues();
    if (item->other.applyValuesWithDelay) StartCoroutine(ApplyAgainLater());
}

// Repeats all groups but Start one second later, so the settings also replace values that other
// objects set during that second.
engine::Routine CreativeManager::ApplyAgainLater() {
    co_await engine::WaitForSeconds(1.0f);
    ApplyAllValues();
}

void CreativeManager::OnEnable() {
    // The handler captures this object and is registered under it, which is what lets OnDisable
    // remove it with DetachAll. With no wallet at this moment nothing is attached, and earnings
    // make no sound.
    if (IdleInventory* wallet = IdleInventory::Existing())
        wallet->onMoneyEarned.Attach(this, [this] { OnMoneyEarned(); });
}

void CreativeManager::OnDisable() {
    if (IdleInventory* wallet = IdleInventory::Existing()) wallet->onMoneyEarned.DetachAll(this);
}

void CreativeManager::Update() {
    for (KeyBindingStruct& binding : keyBindings) {
        if (engine::Input::GetKeyDown(binding.keyCode)) {
            binding.onPressed.Raise();
            // Ends the frame's key handling after the first match in list order. If two bindings
            // share a key, or two bound keys go down in the same frame, the earlier binding wins.
            return;
        }
    }
}

// ---------------------------------------------------------------- groups

void CreativeManager::ApplyAllValues() {
    // Start is left out because it belongs to RegisterInstance and runs once. Other has no step of
    // its own, so for it ApplyValues just refreshes the producers' durations.
    for (CreativeSettingType type :
         {CreativeSettingType::Gameplay, CreativeSettingType::Player, CreativeSettingType::Customers,
          CreativeSettingType::UI, CreativeSettingType::Camera, CreativeSettingType::Sound, CreativeSettingType::Other})
        ApplyValues(type);
}

void CreativeManager::ApplyValues(CreativeSettingType type) {
    switch (type) {
        case CreativeSettingType::Start:
            ApplyStart();
            break;
        case CreativeSettingType::Gameplay:
            ApplyGameplay();
            break;
        case CreativeSettingType::Player:
            ApplyPlayer();
            break;
        case CreativeSettingType::Customers:
            ApplyCustomers();
            break;
        case CreativeSettingType::UI:
            ApplyUI();
            break;
        case CreativeSettingType::Camera:
            ApplyCamera();
            break;
        case CreativeSettingType::Sound:
            ApplySound();
            break;
        case CreativeSettingType::Other:
            break;
        default:
            throw std::out_of_range("type");
    }
    // Runs after whichever group was chosen, so a changed duration reaches the producers without
    // naming Gameplay. An unknown type has already thrown by now, leaving the durations and the
    // initialized flag unchanged.
    for (auto& producer : references.producers)
        if (Producer* p = producer.Get()) p->SetProduceDuration(item->gameplay.producerProduceDuration);
    _isInitialized = true;
}

void CreativeManager::ApplyStart() {
    // Guards the steps that must not repeat, above all the starting money, which a second pass
    // would pay out again. The flag is raised before the work begins.
    if (_isStartValuesApplied) return;
    _isStartValuesApplied = true;
    const CreativeStartSettings& s = item->start;
    if (s.disableFirstTutorial)
        for (auto& onBoarding : references.onBoarding)
            if (auto* o = onBoarding.Get()) o->SaveFinishedSettings();
    IdleInventory::EarnMoney(s.earnMoneyAtStart);
    for (auto& manager : references.rewardManager)
        if (RewardManager* m = manager.Get())
            m->SetRewardsByCreativeData(true, s.rewardClaimType, s.zoneCompleteDuration, s.freeText);
    for (auto& manager : references.motorMiniGameManager)
        if (MotorMiniGameManager* m = manager.Get()) m->SetProducerFree();
    // Reduces the reward groups to their types, which is all the ShowSelected branch needs. The
    // full groups go to each manager afterwards through SetCustomShowDuration.
    std::vector<ZorvStudio::RemoteConfigs::RewardType> shown;
    for (const CreativeRewardGroup& group : s.showingRewards) shown.push_back(group.rewardType);
    for (auto& manager : references.rewardManager) {
        RewardManager* m = manager.Get();
        if (!m) continue;
        switch (s.rewardShowType) {
            case CreativeRewardShowType::HideAll:
                m->DisableRewards();
                break;
            case CreativeRewardShowType::ShowSelected:
                m->ShowRewardsWithCustomDuration(shown);
                break;
            default:
                throw std::out_of_range("rewardShowType");
        }
    }
    for (auto& manager : references.rewardManager)
        if (RewardManager* m = manager.Get()) m->SetCustomShowDuration(s.showingRewards);
    // Hands this manager to the canvas controller during the Start group, which is before the
    // first ApplyUI asks the controller for its money counter group.
    if (CreativeCanvasController* canvas = references.creativeCanvasController.Get()) canvas->Init(this);
    if (s.disableRewardedShow)
        for (auto& reward : references.rewardItems)
            if (RewardItem* r = reward.Get()) r->disableCamera = true;
    for (auto& onBoarding : references.onBoarding) {
        auto* o = onBoarding.Get();
        if (!o) continue;
        o->disableMultipleShowing = true;
        if (s.disableArrows) o->DisableArrows();
    }
}

// Several settings say "show" while the objects hold a "disabled" flag, hence the negations. The
// reward cameras differ: DisableCameras is called when they are unwanted, and nothing is called
// here when they are wanted.
void CreativeManager::ApplyGameplay() {
    const CreativeGameplaySettings& g = item->gameplay;
    engine::Application::SetTargetFrameRate(g.targetFPS);
    for (auto& onBoarding : references.onBoarding)
        if (auto* o = onBoarding.Get()) o->isBuildingTutorialDisabled = !g.showBuildingTutorial;
    for (auto& saucer : references.saucers)
        if (Saucer* s = saucer.Get()) s->isTutorialDisabled = !g.showSaucerTutorial;
    if (!g.showRewardCamera)
        for (auto& manager : references.rewardManager)
            if (RewardManager* m = manager.Get()) m->DisableCameras();
    for (auto& building : references.buildings) {
        if (Building* b = building.Get()) {
            b->sendMoneyToBuilding = g.sendMoneyToBuilding;
            b->moneyJumpPower = g.moneyJumpPower;
            b->moneyJumpDuration = g.moneyJumpDuration;
        }
    }
    // Producers have a single value to overwrite, so they are touched only when a custom value is
    // wanted. Machines take the switch along with the value, so they are written either way and
    // learn when the switch is off.
    if (g.customItemValue)
        for (auto& producer : references.producers)
            if (Producer* p = producer.Get()) p->bakedValue = g.itemValue;
    for (auto& machine : references.machines) {
        if (Machine* m = machine.Get()) {
            m->useCustomItemValue = g.customItemValue;
            m->customItemValue = g.itemValue;
        }
    }
    for (auto& building : references.buildings) {
        Building* b = building.Get();
        if (!b) continue;
        b->moneySpendDuration = g.buildingSpendDuration;
        // A building may have no drop zone; its spend duration above is set regardless.
        if (auto* zone = b->dropZone.Get()) zone->actionStartDuration = g.dropZoneStartDuration;
    }
    if (engine::Light* light = references.light.Get()) light->transform()->SetRotation(g.lightRotation);
}

void CreativeManager::ApplyPlayer() {
    const CreativePlayerSettings& p = item->player;
    for (auto& ref : references.playerRefs) {
        PlayerRefs* player = ref.Get();
        if (!player) continue;
        PlayerBrain* brain = player->playerBrain.Get();
        // The stacks come before the check for a brain, so a player without one still gets its
        // stack limits and loses just the speed, model and vehicle.
        for (Idle::IdleStack* stack : player->GetStackers()) {
            if (!stack) continue;
            stack->SetMaxObject(!p.hideMax);
            stack->ChangeStackDuration(p.stackDuration);
            stack->ChangeCapacity(p.stackCapacity);
        }
        if (!brain) continue;
        brain->SetMoveSpeedCreativesFactor(p.moveSpeed);
        brain->SetModel(p.modelType);
        brain->SetVehicle(p.vehicleType);
    }
}

void CreativeManager::ApplyCustomers() {
    for (auto& road : references.spawnerRoads)
        if (CustomerRoad* r = road.Get()) r->OnCreativeValueChanged(item->customers);
}

void CreativeManager::ApplyUI() {
    const Managers::CreativeUISettings& ui = item->UI;
    if (ui.disableMainCanvases) {
        for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) {
            // Limits the switching to overlay canvases at the top of the hierarchy. Nested
            // canvases and those drawn in another mode keep their state.
            if (canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay || canvas->transform()->parent())
                continue;
            // A canvas goes off when an inactive group carries its name, and on otherwise. With
            // groups Shop (active) and Hud (inactive), the canvas Hud is enabled on the first
            // pass, disabled on the second, and the break keeps it that way. With no groups at
            // all, the canvases stay as they were.
            for (const Managers::CreativeCanvasGroup& group : ui.canvasGroups) {
                if (group.name == canvas->gameObject()->name() && !group.isActive) {
                    canvas->SetEnabled(false);
                    break;
                }
                canvas->SetEnabled(true);
            }
        }
        for (auto& gate : references.mainComplexItem)
            if (Managers::ComplexItem* g = gate.Get()) g->ClearAllLists();
    }
    if (auto* input = Managers::InputManager::Existing()) input->SetCreativeData(ui);

    CreativeCanvasController* canvas = references.creativeCanvasController.Get();
    // The group supplies the point money flies to and the counter the shops use. With no
    // controller or no group the links to both are skipped, yet a controller that exists is still
    // told about the new UI values at the end.
    MoneyUIGroup* group = canvas ? canvas->GetTransform() : nullptr;
    if (!group) {
        engine::Log::Warning("CreativeManager: no money counter group " + std::to_string(ui.moneyUI) +
                             "; the money step is skipped.");
    } else {
        for (auto& sender : references.currencySender) {
            if (Idle::CurrencySender* s = sender.Get()) {
                s->moneyTransform = group->goToTransform;
                s->SetMoneySending(ui.disableSendMoneyToUI);
            }
        }
        for (auto& floater : references.currencyFloaters)
            if (Idle::CurrencyFloater* f = floater.Get()) f->SetMoneySending(ui.disableSendMoneyToUI);
        for (IAPShop* shop : engine::FindObjectsOfType<IAPShop>(true)) shop->moneyUI = group->currencyUI;
    }
    if (canvas) canvas->OnValueChanged(ui);
}

// Sets rotation, offset and lens size on a virtual camera. Whether the view is orthographic
// belongs to the main camera, so ApplyCamera handles that separately.
void CreativeManager::SetVirtualCameraValues(engine::VirtualCamera& camera, const CreativeCameraValues& values) {
    camera.transform()->SetRotation(PositiveEuler(values.rotation));
    camera.followOffset = values.followOffset;
    camera.lens.orthographicSize = values.orthoSize;
}

void CreativeManager::ApplyCamera() {
    const CreativeCameraSettings& c = item->camera;
    engine::VirtualCamera* follower = references.followerCam.Get();
    if (follower) follower->priority = 100;
    // An index outside the list leaves the follower's view and the main camera's projection as
    // they are. The switch camera has its own values and receives them whatever the index is.
    if (c.cameraType >= 0 && c.cameraType < static_cast<int>(c.cameraValues.size())) {
        const CreativeCameraValues& values = c.cameraValues[static_cast<size_t>(c.cameraType)];
        if (follower) SetVirtualCameraValues(*follower, values);
        if (engine::Camera* main = references.cameraMain.Get()) main->SetOrthographic(values.isOrtho);
    }
    if (engine::VirtualCamera* other = references.switchCam.Get()) SetVirtualCameraValues(*other, c.switchCamValue);
}

void CreativeManager::ApplySound() {
    const CreativeSoundSettings& s = item->sound;
    if (auto* sounds = Managers::SoundManager::Existing()) sounds->SetCreativeData({}, s.useMainMusic);
    for (const CreativeSoundGroup& group : s.soundGroups) {
        // Checked once for both sound types before the index is used on the clip list. An empty
        // list fails for any index, so that group changes no clip or volume.
        const bool inRange = group.soundIndex >= 0 && group.soundIndex < static_cast<int>(group.sounds.size());
        switch (group.type) {
            case CreativeSoundType::Stack:
                // This break leaves the switch, not the loop over groups, so an unusable index
                // skips one group and the following ones still apply.
                if (!inRange) break;
                for (auto& stack : references.idleStacks) {
                    Idle::IdleStack* st = stack.Get();
                    if (!st || !st->CanPlayFeedback()) continue;
                    if (auto* source = st->gameObject()->GetComponentInChildren<engine::AudioSource>(true)) {
                        source->SetClip(group.sounds[static_cast<size_t>(group.soundIndex)]);
                        source->SetVolume(group.soundVolume);
                    }
                }
                break;
            case CreativeSoundType::MoneyEarn:
                if (!inRange) break;
                if (engine::AudioSource* source = references.audioSource.Get()) {
                    source->SetClip(group.sounds[static_cast<size_t>(group.soundIndex)]);
                    source->SetVolume(group.soundVolume);
                }
                break;
            default:
                throw std::out_of_range("type");
        }
    }
    for (auto& manager : references.sleepSoundManager)
        if (SleepSoundManager* m = manager.Get()) m->isDisabled = !s.useSaucerSleepSound;
}

void CreativeManager::OnMoneyEarned() {
    if (_isMoneySoundLocked) return;
    if (engine::AudioSource* source = references.audioSource.Get()) source->Play();
    float lock = 0.0f;
    for (const CreativeSoundGroup& group : item->sound.soundGroups)
        if (group.type == CreativeSoundType::MoneyEarn) {
            lock = group.lockDuration;
            break;
        }
    // Raised before the routine starts, because the routine's last step lowers it. In the opposite
    // order, a wait that ended at once would be overwritten and the sound would stay locked.
    _isMoneySoundLocked = true;
    StartCoroutine(UnlockMoneySound(lock));
}

engine::Routine CreativeManager::UnlockMoneySound(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    _isMoneySoundLocked = false;
}

// ---------------------------------------------------------------- actions

void CreativeManager::EarnMoney() {
    if (!engine::Application::isPlaying()) return;
    IdleInventory::EarnMoney(item->gameplay.earnMoneyAmount);
}

void CreativeManager::GetModel(int index) {
    // Keeps the choice in the settings so that a later ApplyPlayer sends the same model again. An
    // index outside 0 to 4 changes nothing there, and the current model is sent once more.
    if (index >= 0 && index <= 4) item->player.modelType = static_cast<ModelType>(index);
    for (auto& ref : references.playerRefs)
        if (PlayerRefs* p = ref.Get())
            if (PlayerBrain* brain = p->playerBrain.Get()) brain->SetModel(item->player.modelType);
}

void CreativeManager::GetVehicle(int index) {
    // Maps the key's index to a vehicle by position, so index 2 gives Boots, without relying on
    // the enum's numbering. The upper bound in the check below must match the last position of
    // this table.
    static constexpr VehicleType kByIndex[] = {VehicleType::None, VehicleType::Hoverboard, VehicleType::Boots,
                                               VehicleType::Thor};
    if (index >= 0 && index <= 3) item->player.vehicleType = kByIndex[index];
    for (auto& ref : references.playerRefs)
        if (PlayerRefs* p = ref.Get())
            if (PlayerBrain* brain = p->playerBrain.Get()) brain->SetVehicle(item->player.vehicleType);
}

void CreativeManager::OpenBuildings(int index) {
    for (auto& onBoarding : references.onBoarding)
        if (auto* o = onBoarding.Get()) o->disableMultipleShowing = true;
    // A bad index opens nothing, though repeated onboarding displays have already been turned off
    // above.
    if (index < 0 || index >= static_cast<int>(groups.size())) return;
    for (BuildingGroup& group : groups[static_cast<size_t>(index)].buildingGroups)
        if (Building* b = group.building.Get()) b->UnlockWithDelay(group.delay, true, 1.0f);
}

void CreativeManager::SleepAllSaucers() {
    // Adds to each timer instead of assigning it, so calling this again raises the timers further.
    for (auto& saucer : references.saucers)
        if (Saucer* s = saucer.Get()) s->saucerTimer += 999999.0f;
}

void CreativeManager::OpenWalls(int value) {
    // Zero selects Factory; any other number, negatives included, selects Cafe.
    for (auto& wall : references.wallSave)
        if (WallSave* w = wall.Get()) w->OpenWalls(value != 0 ? Managers::RoomType::Cafe : Managers::RoomType::Factory);
}

void CreativeManager::TriggerJumpGroup(int index) {
    StorageDropPairs* pairs = references.storageDropPairs.Get();
    if (!pairs) return;
    const StorageJumpGroup* pair = pairs->GetGroups(index);
    if (!pair) return;
    Idle::OutputStorage* output = pair->outputStorage.Get();
    Idle::InputStorage* input = pair->inputStorage.Get();
    // Both ends are checked before an item is taken, so an unusable pair leaves the output
    // storage's stack as it was.
    if (!output || !input || !output->gameObject()->activeInHierarchy() || !input->gameObject()->activeInHierarchy())
        return;
    Idle::ResourceItem* moved = output->TakeLastItem();
    if (!moved) return;
    // A storage says at once whether it takes the item; one it refuses goes back, not lost in the air.
    _jumpAccepted = true;
    input->StartCoroutine(input->AddItem(moved, item->other.machineItemJumpDuration, &_jumpAccepted));
    if (!_jumpAccepted) output->StartCoroutine(output->AddItem(moved, 0.0f));
}

void CreativeManager::AddResourceItem() {
    auto* pool = ZorvStudio::ZObjectPool::Existing();
    for (auto& storage : references.outputStorages) {
        Idle::OutputStorage* s = storage.Get();
        if (!s || !s->gameObject()->activeInHierarchy()) return;
        for (int i = 0; i < item->other.itemAddAmount; ++i) {
            engine::GameObject* made = pool ? pool->CreateObject(references.resourceObject) : nullptr;
            auto* resource = made ? made->GetComponent<Idle::ResourceItem>() : nullptr;
            // A missing pool, an empty result and an object without a ResourceItem all arrive here
            // as null, so one check covers the three. Items added in earlier rounds remain.
            if (!resource) {
                engine::Log::Warning(
                    "CreativeManager.AddResourceItem: the resource template gives no item; nothing added.");
                return;
            }
            // Position and value are set before the item is handed over, so AddItem receives it
            // already at the storage and with its worth in place.
            made->transform()->SetPosition(s->transform()->position());
            resource->SetFullBaked(item->gameplay.itemValue);
            s->StartCoroutine(s->AddItem(resource, 0.01f));
        }
    }
}

// Alternates between the two cameras by giving one the higher priority. From the unswitched state,
// the first call sets the switch camera to 101 and the follower to 100; the next one reverses
// them. The priorities must follow ApplyCamera, which puts the follower at 100 each time.
void CreativeManager::SwitchCamera() {
    ApplyCamera();
    if (engine::CameraBrain* brain = references.cameraBrain.Get()) brain->defaultBlend.time = item->camera.blendTime;
    _isCameraSwitched = !_isCameraSwitched;
    engine::VirtualCamera* follower = references.followerCam.Get();
    engine::VirtualCamera* other = references.switchCam.Get();
    if (other) other->priority = _isCameraSwitched ? 101 : 100;
    if (follower) follower->priority = _isCameraSwitched ? 100 : 101;
}

// ---------------------------------------------------------------- queries

std::string CreativeManager::GetKeyBindingsLog() const {
    std::string log;
    for (size_t i = 0; i < keyBindings.size(); ++i) {
        // The line break goes before each entry but the first, so the text has no trailing empty
        // line. A binding on Space with the info "Switch" reads "Space --> Switch".
        if (i) log += "\n";
        log += KeyName(keyBindings[i].keyCode) + " --> " + keyBindings[i].info;
    }
    return log;
}

std::vector<std::string> CreativeManager::GetCanvasNameList() const {
    std::vector<std::string> names;
    // Uses the same test as ApplyUI, so these are the names its canvas groups can match. Change
    // both together.
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true))
        if (canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay && !canvas->transform()->parent())
            names.push_back(canvas->gameObject()->name());
    return names;
}

bool CreativeManager::OnButtonClicked(int, const Managers::CreativeButtonData& data, CreativeButton*) {
    // The button's type alone decides the result; the level and the button itself are not used.
    // The known types return true and an unknown one throws, so false is never returned.
    switch (data.buttonType) {
        case Managers::CreativeButtonType::Type1:
        case Managers::CreativeButtonType::Type2:
        case Managers::CreativeButtonType::Type3:
            if (auto* input = Managers::InputManager::Existing()) input->PlayFollowerHandAnimation();
            return true;
        default:
            throw std::out_of_range("buttonType");
    }
}

void CreativeManager::OnBuildingUnlocked(engine::Object* unlocked) {
    // Reapplies the gameplay values when a producer is unlocked, which also resets the produce
    // durations. It works on the lists already gathered and does not search the scene again. A
    // null or any other kind of object fails the cast and is ignored.
    if (dynamic_cast<Producer*>(unlocked)) ApplyValues(CreativeSettingType::Gameplay);
}

CreativeCustomer* CreativeManager::GetCreativeCustomer(const std::string& creativeCustomerId) {
    const auto& values = item->customers.customerValues;
    // Looks up in two steps: the id gives the customer's type, then the type gives the group
    // holding the template. In both lists the first match wins, so a later duplicate is never
    // reached.
    auto match = std::find_if(values.begin(), values.end(),
                              [&](const CreativeCustomerValues& v) { return v.id == creativeCustomerId; });
    if (match == values.end()) return nullptr;
    const auto& groups = item->references.customerGroups;
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const CreativeCustomerGroup& g) { return g.type == match->type; });
    if (group == groups.end()) return nullptr;
    auto* pool = ZorvStudio::ZObjectPool::Existing();
    engine::GameObject* made = pool ? pool->CreateObject(group->customer) : nullptr;
    return made ? made->GetComponent<CreativeCustomer>() : nullptr;
}

void CreativeManager::SetBuildingDelay(std::vector<BuildingGroup>& list) const {
    int k = 0;
    // Empty slots keep their delay and do not advance the count, so they leave no gap in the
    // sequence. With an open delay of 0.5 and the slots building, empty, building, the delays
    // become 0.5, unchanged and 1.0. OpenBuildings later passes these delays to UnlockWithDelay.
    for (BuildingGroup& group : list)
        if (group.building) group.delay = item->other.buildingOpenDelay * static_cast<float>(++k);
}

}  // namespace Game::Scripts
