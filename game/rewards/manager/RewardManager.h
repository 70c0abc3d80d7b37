#pragma once
// The level's registry of world offers: it lends the free reward point nearest the player to an
// opening offer and takes it back when the offer closes, and carries the switches the sub-mode
// gate, the developer panel and the promotional-video mode apply to every offer at once.
// It belongs to its level scene (a reloaded level brings its own).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "framework/core/events/Singleton.h"
#include "game/characters/looks/VehicleType.h"
#include "game/rewards/CreativeRewardGroup.h"
#include "game/rewards/RewardClaimType.h"
#include "game/rewards/RewardPoint.h"
#include "game/rewards/RewardPointGroup.h"
#include "game/state/managers/ManagerInterfaces.h"
#include "game/state/remote/RewardType.h"

namespace Game::Scripts {

class HireHelperController;
class MoneyBag;
class MoneyVacuumer;
class ResourceThrower;
class RewardItem;
class SuperWorkerItem;
class Vehicle;

class RewardManager : public ZorvStudio::Singleton<RewardManager>, public Managers::IRewardManager {
public:
    using RoomType = Managers::RoomType;
    static constexpr std::string_view kObjectName = "RewardManager";
    // A point this far from the player, or farther, is never lent.
    static constexpr float kPointReach = 2047.0f;

    RewardManager();

    std::vector<RewardPointGroup> rewardPointGroups;
    std::vector<engine::Ref<RewardPoint>> customerAvailablePoints;
    std::vector<engine::Ref<RewardItem>> rewardItems;
    std::vector<engine::Ref<RewardPoint>> diamondPoints;
    engine::Ref<engine::Behaviour> motorPizzaProducer;  // ICreativeOffer
    engine::Ref<HireHelperController> hireHelperController;

    // The offers granted without a claim and opened by the developer panel.
    engine::Ref<ResourceThrower> resourceThrower;
    engine::Ref<MoneyBag> moneyBag;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<MoneyVacuumer> vacuumer;
    engine::Ref<SuperWorkerItem> superWorkerItem;

    void RegisterInstance() override;
    void Start() override;

    // ---- points
    // The free, active point of those rooms nearest the player, taken out of the free points.
    RewardPoint* GetRelatedPoint(const std::vector<RoomType>& rooms);
    // The customer point nearest the player; it stays listed among the customer points.
    RewardPoint* GetCustomerPoint(const std::vector<RoomType>& rooms);
    RewardPoint* GetClosestPoint(const std::vector<engine::Ref<RewardPoint>>& points) const;
    void AddPointToList(RewardPoint* point);
    void AddPointToCustomerList(RewardPoint* point);
    RewardPoint* GetClosestDiamondPoint() const { return GetClosestPoint(diamondPoints); }
    // The free points of a room, or null when no group lists it.
    std::vector<engine::Ref<RewardPoint>>* FreePoints(RoomType room);

    // ---- switches over every offer
    void SetRewardsWorking(bool state) override;
    // Meanwhile the registered vehicle offers are removed.
    void DisableVehicleItem() override;
    void DisableCameras();
    void SetRewardsByCreativeData(bool isFree, RewardClaimType claimType, float duration, const std::string& text);
    void ShowRewardsWithCustomDuration(const std::vector<ZorvStudio::RemoteConfigs::RewardType>& rewardTypes);
    void SetCustomShowDuration(const std::vector<CreativeRewardGroup>& groups);
    void DisableRewards();
    // Every offer in the loaded scenes, inactive ones too.
    void FindRewardItems();
    void OnShakeRewardClick() {}

    // ---- grants without a claim (daily and shake rewards)
    void EarnSuperWorker(float seconds);
    void EarnGoldPizza(int count);
    void EarnVehicle(VehicleType vehicleType, float seconds);
    void EarnVacuumer(float seconds);

    // ---- developer panel
    // 0 gold pizza, 1 money bag, 2 vehicle, 3 super worker; other values do nothing.
    void SetActiveReward(int index);
    void DecreaseHireHelperDuration();
    void SetActiveResourceThrower();
    void SetActiveMoneyBag();
    void SetActiveVehicle();
    void SetActiveSuperWorker();

private:
    void InitDictionary();
    engine::Routine OpenAfterDelay(int index);
    engine::Transform* PlayerTransform() const;

    // Room -> index of its group in rewardPointGroups, in the order the groups were added.
    std::vector<std::pair<RoomType, size_t>> _rewardPointDic;
    engine::Ref<engine::Transform> _playerTransform;
    bool _dictionaryBuilt = false;
};

}  // namespace Game::Scripts
