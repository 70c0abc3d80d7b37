#pragma once
// The base of the reward screens (shake cards, daily calendar): it fills the claim panel for a
// won reward and turns a claimed reward into money or one of the reward manager's timed helpers.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "framework/ui/PanelFader.h"
#include "game/characters/looks/VehicleType.h"
#include "game/state/remote/RewardObject.h"
#include "game/state/remote/RewardType.h"

namespace Game::Scripts {

class ClaimPanel;

class RewardController : public engine::MonoBehaviour {
public:
    using RewardType = ZorvStudio::RemoteConfigs::RewardType;
    using RewardObject = ZorvStudio::RemoteConfigs::RewardObject;

    // How the claim panel shows one reward type: its two lines and its pictures by item level.
    struct RewardVariable {
        RewardType rewardType = RewardType::None;
        std::string top;
        std::string bot;
        std::vector<engine::Ref<engine::Image>> images;
    };

    engine::Ref<ZorvStudio::PanelFader> panelFader;  // the reward screen itself
    engine::Ref<ClaimPanel> claimPanel;
    std::vector<RewardVariable> rewardVariables;

    // Exactly one picture on (the row's at itemLevel); a Money reward's upper line is "$" + value.
    // The panel's claim then comes to this screen.
    void SetRelatedVariables(RewardType rt, int value, int itemLevel);

    void EarnDailyReward(const ZorvStudio::RemoteConfigs::DailyRewardObject& item,
                         const engine::Vector3& moneyTweenPosition);
    void EarnShakeReward(const ZorvStudio::RemoteConfigs::ShakeRewardObject& item,
                         const engine::Vector3& moneyTweenPosition);
    // Through the menu's money floater, without the player's multiplier.
    void EarnMoney(const RewardObject& item, const engine::Vector3& pos);

    // The claim panel's claim; the screens grant their current reward here.
    virtual void OnClaimPanelButtonClicked(const engine::Vector3& /*tweenPosition*/) {}

protected:
    // One of the reward manager's timed helpers or gifts.
    struct HelperGrant {
        enum class Kind { SuperWorker, GoldPizza, Vehicle, Vacuumer };
        Kind kind = Kind::SuperWorker;
        VehicleType vehicle = VehicleType::None;
        int value = 0;  // seconds, or the number of gold pizzas
        bool operator==(const HelperGrant&) const = default;
    };
    // Hands the grant to the level's reward manager.
    virtual void EarnHelper(const HelperGrant& grant);

private:
    // The grants both screens share; false for a type this screen cannot grant (logged).
    bool Earn(const RewardObject& item, const engine::Vector3& pos, bool isShake);
};

}  // namespace Game::Scripts
