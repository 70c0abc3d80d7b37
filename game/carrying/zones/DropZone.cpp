/*
 * Binds a trigger zone to a building's saved record, passes the filled signal on to the building
 * and redraws the price from the record. SetBuildingData has to come before UpdateFields for
 * anything to be drawn. UpdateFields then runs as a routine that picks the currency or reward
 * container, writes the texts and the bar, and leaves hiding or showing the zone to the base
 * class.
 */
#include "game/carrying/zones/DropZone.h"

#include <string>

#include "engine/routines/Waits.h"
#include "game/state/managers/GameSettings.h"
#include "game/state/managers/ManagerSeams.h"

namespace ZorvStudio::ArcadeIdleSystem {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& obj, bool state) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(state);
}

std::string Views(const Cost& cost) {
    return std::to_string(cost.paidRewardAmount) + "/" + std::to_string(cost.rewardAmount);
}

// A price of 0 gives an empty bar instead of a division by zero; 25 paid of 100 gives 0.25.
float PaidPart(const Cost& cost) {
    return cost.amount == 0 ? 0.0f : static_cast<float>(cost.paidAmount) / static_cast<float>(cost.amount);
}

}  // namespace

void DropZone::OnEnable() { onZoneAction.Attach(this, &DropZone::OnZoneAction); }
void DropZone::OnDisable() { onZoneAction.Detach(this, &DropZone::OnZoneAction); }

void DropZone::OnZoneAction(ZoneAction& action) {
    // A rewarded zone's bar follows the waiting time; a currency zone's bar is set in UpdateFields
    // from the paid part.
    if (zoneType == ZoneType::Rewarded) zoneUI.ChangeProgressBar(action.progress, 0.0f);
    if (action.zoneState != ZoneState::ReadyForAction || !listener) return;
    if (auto* building = Game::Scripts::Managers::LinkedAs<IDropZone>(listener, "DropZone.listener"))
        building->DropZoneHandle(*this);
}

void DropZone::SetBuildingData(std::shared_ptr<Data::BuildingPersistData> data, ZoneType zt) {
    _buildingPersistData = std::move(data);
    // The type stays as it was when there is no record or, for an upgrade zone, no next level to
    // sell.
    if (_buildingPersistData && (!isLevelUpgrade || _buildingPersistData->NextUpgrade())) zoneType = zt;
}

void DropZone::SetBuildingData(std::shared_ptr<Data::BuildingPersistData> data, CostType ct) {
    SetBuildingData(std::move(data), ct == CostType::Rewarded ? ZoneType::Rewarded : ZoneType::Currency);
}

void DropZone::SetArrowObject(bool state) { SetActive(arrowObject, state); }

void DropZone::ShowTexts(bool rewarded) {
    const Data::BuildingPersistData& data = *_buildingPersistData;
    if (isLevelUpgrade) {
        if (auto next = data.NextUpgrade()) {
            zoneUI.SetCostText(rewarded ? Views(next->cost) : std::to_string(next->cost.RemainingAmount()));
            zoneUI.SetUpgradeText("UPGRADE LEVEL" + std::to_string(data.currentLevel + 1));
            // Leaving ReadyForAction lets the base class fill the zone again once it is unlocked.
            if (next->IsCompleted()) zoneAction.zoneState = ZoneState::CharacterExit;
        }
        return;
    }
    if (rewarded)
        zoneUI.SetRewardText(Views(data.cost));
    else
        zoneUI.SetCostText(std::to_string(data.cost.RemainingAmount()));
}

engine::Routine DropZone::UpdateFields(bool isFirstLoad, float animateDuration, bool isClose,
                                       std::function<void()> onComplete, bool useDelay) {
    // The routine can outlive the zone, so it checks this reference after a wait before touching
    // members again.
    engine::Ref<DropZone> self(this);
    if (!_buildingPersistData) {
        if (onComplete) onComplete();
        co_return;
    }
    const bool rewarded = zoneType == ZoneType::Rewarded;
    SetActive(zoneUI.currencyContainer, !rewarded);
    SetActive(zoneUI.rewardContainer, rewarded);
    if (const auto& item = _buildingPersistData->idleItem())
        if (item->cost.currency && !item->cost.currency->icon.empty())
            zoneUI.SetIcon(engine::Sprite(item->cost.currency->icon));
    ShowTexts(rewarded);
    if (!rewarded) {
        const Cost* cost = &_buildingPersistData->cost;
        bool skip = false;
        if (isLevelUpgrade) {
            auto next = _buildingPersistData->NextUpgrade();
            skip = !next;
            if (next) cost = &next->cost;
        }
        if (!skip) {
            zoneUI.ChangeProgressBar(PaidPart(*cost), 0.0f);
            co_await engine::NextFrame{};
            if (!self) co_return;
        }
    }
    if (isClose) {
        engine::Tween hide = HideZone(isFirstLoad ? 0.0f : animateDuration);
        // An instant hide returns no running tween, so one frame is waited instead. Here
        // onComplete follows the finished hide, whereas on the show path it is called as soon as
        // the growing starts.
        if (hide.IsActive())
            co_await hide;
        else
            co_await engine::NextFrame{};
        if (onComplete) onComplete();
        co_return;
    }
    if (useDelay && !isFirstLoad) {
        co_await engine::WaitForSeconds(GameSettings::Current().zoneDelay);
        if (!self) co_return;
    }
    ShowZone(isFirstLoad ? 0.0f : animateDuration);
    if (onComplete) onComplete();
    co_await engine::NextFrame{};
}

}  // namespace ZorvStudio::ArcadeIdleSystem
