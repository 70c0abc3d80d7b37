/*
 * Puts the player on a vehicle for a limited time and takes them off again. Showing the offer
 * picks a variant, a claim mounts that variant, and a direct grant mounts the type it is given;
 * both start the badge's countdown, whose finish event dismounts. Timer data found after an area
 * change mounts again, and its absence dismounts. _isRemoved is never cleared here: once
 * DisableItem sets it, SubscribeEvents and EarnVehicle turn back early.
 */
#include "game/rewards/offers/Vehicle.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/characters/looks/ModelType.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void Vehicle::SubscribeEvents() {
    RewardItem::SubscribeEvents();
    // A withdrawn offer undoes the base subscription just made, so switching its object on again
    // does not bring it back to life.
    if (_isRemoved) {
        UnsubscribeEvents();
        return;
    }
    if (PlayerBrain* brain = playerBrain()) {
        brain->onNonChefChanged.Attach(this, &Vehicle::OnNonChef);
        // The player brain attached to is kept, so the later detach goes to the same object even
        // if playerBrain() then returns another.
        _costumeSource = brain;
    }
    ZorvStudio::TimerUI* badge = timerUI.Get();
    if (ZorvStudio::TimerElement* timer = badge ? badge->timerElement.Get() : nullptr) {
        timer->myOnTimerFinished.Attach(this, &Vehicle::OnRideOver);
        _timerSource = timer;
    }
}

// Detaches from the remembered sources and clears them. When nothing was attached, as in the early
// return of SubscribeEvents, both detaches are skipped.
void Vehicle::UnsubscribeEvents() {
    RewardItem::UnsubscribeEvents();
    if (PlayerBrain* brain = _costumeSource.Get()) brain->onNonChefChanged.Detach(this, &Vehicle::OnNonChef);
    _costumeSource = nullptr;
    if (ZorvStudio::TimerElement* timer = _timerSource.Get())
        timer->myOnTimerFinished.Detach(this, &Vehicle::OnRideOver);
    _timerSource = nullptr;
}

void Vehicle::GetRemoteConfigs() {
    RewardItem::GetRemoteConfigs();
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    _duration = static_cast<float>(configs.rwVehicleDuration);
    TrySetShowDelay(configs.rwVehicleShowDelay);
    fadeDuration = configs.rwVehicleFadeDuration;
    // Built from the config's own number, not from _duration: std::to_string of the float 120
    // would read "120.000000".
    SetPopupTimer(std::to_string(configs.rwVehicleDuration));
}

// With no player brain the answer is false, so a missing player does not withdraw the offer.
bool Vehicle::PlayerWearsOtherCostume() const {
    PlayerBrain* brain = playerBrain();
    return brain && brain->currentModel != ModelType::Chef;
}

void Vehicle::Init() {
    RewardItem::Init();
    InitTimerDictionary();
    // The count is taken once here; variants added to the list afterwards are not part of the
    // rotation in GetVehicle.
    _vehicleCount = static_cast<int>(vehicleItems.size());
    SetActivity(false, false, false);
    // The costume may have been put on before this offer listened.
    if (PlayerWearsOtherCostume()) DisableItem();
}

// The flag is set before anything is switched off, so a further costume change returns at once.
void Vehicle::DisableItem() {
    if (_isRemoved) return;
    _isRemoved = true;
    HidePopup(false);
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->gameObject()->SetActive(false);
    rewardTimeDatas.clear();
    gameObject()->SetActive(false);
}

// The variant is chosen before the base step, so itemId, the image and the text already belong to
// it when the base code runs.
void Vehicle::SetActiveStuff() {
    GetVehicle();
    RewardItem::SetActiveStuff();
}

// Advances before it shows: with three variants the index starts at 0 and the shows give 1, 2, 0,
// 1. While isFadedBySmartSystem is set the index stays put.
void Vehicle::GetVehicle() {
    // Also guards the modulo and the indexing below against an empty list; the current item then
    // stays as it was.
    if (_vehicleCount <= 0) return;
    // An off-screen close re-opens with the same variant.
    if (!isFadedBySmartSystem) _currentVehicleIndex = (_currentVehicleIndex + 1) % _vehicleCount;
    // Objects of all variants go off before the chosen ones go on, so an object shared by two
    // variants ends up on.
    for (const VehicleItem& variant : vehicleItems)
        for (const auto& object : variant.vehicleObjects)
            if (engine::GameObject* go = object.Get()) go->SetActive(false);
    DisableImages();
    currentVehicleItem = vehicleItems[static_cast<size_t>(_currentVehicleIndex)];
    for (const auto& object : currentVehicleItem.vehicleObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(true);
    if (engine::Image* image = currentVehicleItem.image.Get()) image->SetEnabled(true);
    itemId = currentVehicleItem.id;
    if (engine::TextMeshProUGUI* text = canvasText.Get()) text->SetText(currentVehicleItem.canvasText);
}

int Vehicle::IconOf(VehicleType vehicleType) {
    switch (vehicleType) {
        case VehicleType::Hoverboard:
            return 0;
        case VehicleType::Thor:
            return 1;
        case VehicleType::None:
            return 0;
        case VehicleType::Boots:
            return 2;
    }
    // Reached by a value with no case above; it gets the same icon as Hoverboard.
    return 0;
}

void Vehicle::SetRelatedIcon(VehicleType vehicleType) {
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->SetIcon(IconOf(vehicleType));
}

VehicleItem Vehicle::FindVehicleItem(VehicleType vehicleType) const {
    for (const VehicleItem& variant : vehicleItems)
        if (variant.vehicleType == vehicleType) return variant;
    // Only the type is filled in, so asking for Thor and getting Hoverboard means that no variant
    // matched.
    VehicleItem none;
    none.vehicleType = VehicleType::Hoverboard;
    return none;
}

void Vehicle::Mount(VehicleType vehicleType) {
    if (PlayerBrain* brain = playerBrain()) brain->SetVehicle(vehicleType);
}

void Vehicle::Dismount() {
    if (PlayerBrain* brain = playerBrain()) brain->DisableVehicle();
}

void Vehicle::OnRideOver() { Dismount(); }

void Vehicle::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    const VehicleType type = currentVehicleItem.vehicleType;
    Mount(type);
    SetRelatedIcon(type);
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->StartTimer(_duration, false);
    SetActivity(false, true, false);
    // Cleared after a claim, so the next show moves on to the next variant and does not repeat the
    // one just ridden.
    isFadedBySmartSystem = false;
}

void Vehicle::EarnVehicle(VehicleType vehicleType, float seconds) {
    if (_isRemoved) {
        // Its badge is off, so a ride would never end.
        engine::Log::Info(engine::StrCat("Vehicle ", gameObject()->name(), ": withdrawn for the costume; the ",
                                         VehicleTypeName(vehicleType), " ride of ", seconds, " s is not given."));
        return;
    }
    // None needs no countdown, so it returns before the badge's timer and icon are touched.
    if (vehicleType == VehicleType::None) {
        Dismount();
        return;
    }
    Mount(vehicleType);
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->StartTimer(seconds, false);
    SetRelatedIcon(vehicleType);
}

void Vehicle::OnAreaLevelChanged() { FetchTimerData(); }

void Vehicle::OnTimerDataFound(const ZorvStudio::TimerData& data) {
    RewardItem::OnTimerDataFound(data);
    Managers::GameManager* game = gameManager();
    PlayerRefs* refs = playerRefs();
    // Both the game manager and the player's references are needed to find the area; if either is
    // missing, area is null.
    GameAreaLevelReference* area = game && refs ? refs->FindArea(game->currentAreaLevel) : nullptr;
    // The area's own record decides what is mounted. The variant on show is the fallback, since
    // GetVehicle may have moved it on since the ride began.
    const VehicleType type = area ? area->vehicleType : currentVehicleItem.vehicleType;
    Mount(type);
    SetRelatedIcon(type);
}

// A ride begun elsewhere does not carry over into a place without timer data.
void Vehicle::OnTimerDataNotFound() {
    RewardItem::OnTimerDataNotFound();
    Dismount();
}

void Vehicle::SetTimerActivity(bool state) {
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) SetTimerElementActivity(state, badge->timerElement.Get());
}

}  // namespace Game::Scripts
