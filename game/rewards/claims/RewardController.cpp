/*
 * Shows a won reward on the claim panel and, once it is claimed, pays it out. SetRelatedVariables
 * picks the row for the reward type and passes its picture and two lines to the panel. Shake and
 * daily claims both end in Earn, which maps the reward type to a payout. Money goes through the
 * menu's floater or, lacking one, straight into the inventory. Timed helpers and gold pizzas go
 * through the virtual EarnHelper, so a subclass can change the delivery without touching the type
 * mapping.
 */
#include "game/rewards/claims/RewardController.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/characters/looks/VehicleType.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/shell/menus/MenuManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

namespace {

// A value without a name is printed as its number, so the log lines below still identify it.
std::string TypeName(ZorvStudio::RemoteConfigs::RewardType type) {
    auto name = ZsEnumNames(type).Name(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

}  // namespace

void RewardController::SetRelatedVariables(RewardType rt, int value, int itemLevel) {
    // Pictures of every row go off first, not just those of the matching row, because an earlier
    // reward of another type may have left its own on.
    for (RewardVariable& row : rewardVariables)
        for (auto& image : row.images)
            if (image) image->SetEnabled(false);
    const RewardVariable* found = nullptr;
    // The first row of a type wins; later duplicates are ignored.
    for (const RewardVariable& row : rewardVariables)
        if (row.rewardType == rt) {
            found = &row;
            break;
        }
    std::string top = found ? found->top : std::string();
    // Replaces the row's upper line and works without a row too: a value of 250 reads "$250".
    if (rt == RewardType::Money) top = engine::StrCat("$", value);
    if (!found)
        engine::Log::Error(engine::StrCat("RewardController ", gameObject()->name(), ": no claim panel row for ",
                                          TypeName(rt), "; shown without a picture."));
    // Stays null without a row or with a level outside its images; three images accept levels 0 to
    // 2. The panel is still filled, only without a picture.
    engine::Image* picture = nullptr;
    if (found && itemLevel >= 0 && itemLevel < static_cast<int>(found->images.size()))
        picture = found->images[static_cast<size_t>(itemLevel)].Get();
    else if (found)
        engine::Log::Error(engine::StrCat("RewardController ", gameObject()->name(), ": no picture at item level ",
                                          itemLevel, " for ", TypeName(rt), "."));
    if (ClaimPanel* panel = claimPanel.Get()) {
        // One panel may serve several screens: the claim goes to the screen that filled it.
        panel->rewardController = this;
        panel->SetValues(picture, top, found ? found->bot : std::string());
    }
}

// A missing menu manager and a missing floater are handled alike: the amount is credited directly,
// so the reward is not lost, and pos goes unused.
void RewardController::EarnMoney(const RewardObject& item, const engine::Vector3& pos) {
    MenuManager* menu = MenuManager::Instance();
    auto* floater = menu ? menu->moneyFloater.Get() : nullptr;
    if (!floater) {
        engine::Log::Warning(engine::StrCat("RewardController ", gameObject()->name(),
                                            ": the menu manager has no money floater; credited at once."));
        ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(item.value);
        return;
    }
    floater->EarnCurrency(pos, item.value, false,
                          ZorvStudio::ArcadeIdleSystem::CurrencyFloater::SetHowMany(item.value));
}

void RewardController::EarnShakeReward(const ZorvStudio::RemoteConfigs::ShakeRewardObject& item,
                                       const engine::Vector3& moneyTweenPosition) {
    Earn(item, moneyTweenPosition, true);
}

void RewardController::EarnDailyReward(const ZorvStudio::RemoteConfigs::DailyRewardObject& item,
                                       const engine::Vector3& moneyTweenPosition) {
    Earn(item, moneyTweenPosition, false);
}

// True means the type needs no error, not that something was paid: None, Diamond and Ticket return
// true with nothing credited here.
bool RewardController::Earn(const RewardObject& item, const engine::Vector3& pos, bool isShake) {
    using Kind = HelperGrant::Kind;
    switch (item.rewardType) {
        case RewardType::None:
        case RewardType::Diamond:
        case RewardType::Ticket:
            return true;
        case RewardType::Money:
        case RewardType::FreeCash:
            EarnMoney(item, pos);
            return true;
        case RewardType::SuperWorker:
            EarnHelper({Kind::SuperWorker, VehicleType::None, item.value});
            return true;
        case RewardType::GoldPizza:
            EarnHelper({Kind::GoldPizza, VehicleType::None, item.value});
            return true;
        case RewardType::Hoverboard:
            EarnHelper({Kind::Vehicle, VehicleType::Hoverboard, item.value});
            return true;
        case RewardType::Thor:
            EarnHelper({Kind::Vehicle, VehicleType::Thor, item.value});
            return true;
        case RewardType::Boots:
            // Boots are a shake reward only; from the daily calendar they leave the switch and end
            // in the error below.
            if (!isShake) break;
            EarnHelper({Kind::Vehicle, VehicleType::Boots, item.value});
            return true;
        case RewardType::Vacuumer:
            EarnHelper({Kind::Vacuumer, VehicleType::None, item.value});
            return true;
        default:
            break;
    }
    engine::Log::Error(engine::StrCat("RewardController ", gameObject()->name(), ": a ", isShake ? "shake" : "daily",
                                      " reward of type ", TypeName(item.rewardType),
                                      " cannot be granted; nothing was given."));
    return false;
}

// Without a reward manager the grant is dropped silently. The value is passed as seconds, except
// for gold pizzas, where it stays a whole count.
void RewardController::EarnHelper(const HelperGrant& grant) {
    RewardManager* manager = RewardManager::Instance();
    if (!manager) return;
    const float seconds = static_cast<float>(grant.value);
    switch (grant.kind) {
        case HelperGrant::Kind::SuperWorker:
            manager->EarnSuperWorker(seconds);
            break;
        case HelperGrant::Kind::GoldPizza:
            manager->EarnGoldPizza(grant.value);
            break;
        case HelperGrant::Kind::Vehicle:
            manager->EarnVehicle(grant.vehicle, seconds);
            break;
        case HelperGrant::Kind::Vacuumer:
            manager->EarnVacuumer(seconds);
            break;
    }
}

}  // namespace Game::Scripts
