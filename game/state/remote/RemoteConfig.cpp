/*
 * Moves the settings record to and from a JSON object through one shared list of keys and fields.
 * Read walks the list and overwrites the fields whose keys are present; ToJson walks it and writes
 * each field out. A field's type decides its treatment: scalars are read strictly and a bad one
 * throws, while tables go through DictionaryConverter and keep their value if they do not parse.
 * Because a throw can come midway, Read belongs on a copy that replaces the live record only on
 * success.
 */
#include "game/state/remote/RemoteConfig.h"

#include <charconv>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Strings.h"
#include "engine/storage/FieldRead.h"
#include "framework/core/converters/DictionaryConverter.h"

namespace ZorvStudio::RemoteConfigs {

namespace {

// Every keyed field in declaration order, with its JSON key.
template <typename Config, typename Visit>
void VisitKeyedFields(Config& c, Visit&& f) {
    // A new setting needs a line here, or it is neither read nor written. The list is a template
    // over Config so that Read gets fields it can change and ToJson gets const ones.
    f("appRatingDuration", c.appRatingDuration);
    f("backgroundMusic", c.backgroundMusic);
    f("noInternetPopup", c.noInternetPopup);
    f("isAppRatingActive", c.isAppRatingActive);
    f("rwPizzaShowDelay", c.rwPizzaShowDelay);
    f("rwPizzaAmount", c.rwPizzaAmount);
    f("rwPizzaValue", c.rwPizzaValue);
    f("rwVehicleShowDelay", c.rwVehicleShowDelay);
    f("rwVehicleDuration", c.rwVehicleDuration);
    f("rwVehicleSpeedFactor", c.rwVehicleSpeedFactor);
    f("rwCameraShowDuration", c.rwCameraShowDuration);
    f("playerMoveSpeedFactor", c.playerMoveSpeedFactor);
    f("costumeSpeedFactor", c.costumeSpeedFactor);
    f("rwVipShowDelay", c.rwVipShowDelay);
    f("rwVipPizzaRequest", c.rwVipPizzaRequest);
    f("rwVipMoneyMultiplier", c.rwVipMoneyMultiplier);
    f("rwVehicleFadeDuration", c.rwVehicleFadeDuration);
    f("rwPizzaFadeDuration", c.rwPizzaFadeDuration);
    f("minPizzaFirst", c.minPizzaFirst);
    f("maxPizzaFirst", c.maxPizzaFirst);
    f("minDrinkFirst", c.minDrinkFirst);
    f("maxDrinkFirst", c.maxDrinkFirst);
    f("minPizzaSecond", c.minPizzaSecond);
    f("maxPizzaSecond", c.maxPizzaSecond);
    f("minDrinkSecond", c.minDrinkSecond);
    f("maxDrinkSecond", c.maxDrinkSecond);
    f("minPizzaThird", c.minPizzaThird);
    f("maxPizzaThird", c.maxPizzaThird);
    f("minDrinkThird", c.minDrinkThird);
    f("maxDrinkThird", c.maxDrinkThird);
    f("courierTaskDuration", c.courierTaskDuration);
    // Keys need not match member names: the text is what fetched values and the defaults file use,
    // so a member can be renamed freely but its key cannot.
    f("is_admob_impression_active", c.isAdmobImpressionActive);
    f("buy_worker_slide_button_delay", c.buyWorkerSlideButtonDelay);
    f("rwBuyWorkerFadeDuration", c.rwBuyWorkerFadeDuration);
    f("rwMoneyVacuumerDuration", c.rwMoneyVacuumerDuration);
    f("rwMoneyVacuumerFadeDuration", c.rwMoneyVacuumerFadeDuration);
    f("rwMoneyVacuumerShowDelay", c.rwMoneyVacuumerShowDelay);
    f("rwMoneyVacuumerSpeed", c.rwMoneyVacuumerSpeed);
    f("rwMoneyVacuumerColliderSize", c.rwMoneyVacuumerColliderSize);
    f("rwSuperWorkerStackCapacity", c.rwSuperWorkerStackCapacity);
    f("rwSuperWorkerStackDuration", c.rwSuperWorkerStackDuration);
    f("rwSuperWorkerMoveSpeed", c.rwSuperWorkerMoveSpeed);
    f("rwSuperWorkerShowDelay", c.rwSuperWorkerShowDelay);
    f("rwSuperWorkerDuration", c.rwSuperWorkerDuration);
    f("rwSuperWorkerFadeDuration", c.rwSuperWorkerFadeDuration);
    f("rwPartyCustomerShowDelay", c.rwPartyCustomerShowDelay);
    f("rwPartyCustomerEatAmount", c.rwPartyCustomerEatAmount);
    f("rwReceptionMoneyCost", c.rwReceptionMoneyCost);
    f("rwShakeRewardShowDelay", c.rwShakeRewardShowDelay);
    f("isSecondDoughProducerUnlocked", c.isSecondDoughProducerUnlocked);
    f("isSecondMachineWorkersUnlocked", c.isSecondMachineWorkersUnlocked);
    f("isRewardPopupDisabled", c.isRewardPopupDisabled);
    f("isTutorialDisabled", c.isTutorialDisabled);
    f("dailyRewardDuration", c.dailyRewardDuration);
    f("isFactoryWallsOpen", c.isFactoryWallsOpen);
    f("isFactoryWallsOpenTemp", c.isFactoryWallsOpenTemp);
    f("useMachinePopupSystem", c.useMachinePopupSystem);
    f("useDowlenMoneyBag", c.useDowlenMoneyBag);
    f("useUpgradePopupOpener", c.useUpgradePopupOpener);
    f("freeFactoryWorkerAmount", c.freeFactoryWorkerAmount);
    f("elitePackClaimHour", c.elitePackClaimHour);
    f("useRewardedFadeCountdown", c.useRewardedFadeCountdown);
    // These three keys end in Enabled, which the member names do not.
    f("firstMachineTransparentWorkerEnabled", c.firstMachineTransparentWorker);
    f("secondMachineTransparentWorkerEnabled", c.secondMachineTransparentWorker);
    f("thirdMachineTransparentWorkerEnabled", c.thirdMachineTransparentWorker);
    f("app_version_default_description", c.appVersionDefaultDescription);
    f("app_version_custom_description", c.appVersionCustomDescription);
    f("app_version_default_title", c.appVersionDefaultTitle);
    f("app_version_custom_title", c.appVersionCustomTitle);
    f("contact_us_mail", c.contactUsMail);
    f("daily_reward_showing_state", c.rewardShowingState);
    f("rewarded_ticket_costs", c.rewardedTicketCosts);
    f("money_bag_data", c.moneyBagData);
    f("worker_building_data", c.workerBuildingData);
    f("shop_offers", c.shopOffers);
    f("daily_rewards", c.dailyRewards);
    f("app_version_group", c.appVersions);
    f("motor_mini_game_levels", c.motorMiniGameLevels);
    f("shakeRewardDictionary", c.shakeRewardDictionary);
    f("notification_messages", c.notificationMessages);
    f("is_vestrel_active", c.isVestrelActive);
}

// True for fields read as one value; enums are added so that rewardShowingState is read strictly
// and not as a table.
template <typename T>
inline constexpr bool kScalar = engine::kLenientReadable<T> || std::is_enum_v<T>;

// A float as JSON with its shortest text, so the defaults file reads 1.4 and not 1.39999997.
engine::Json FloatJson(float value) {
    // Large enough for the shortest form of a float, which needs at most 15 characters, as in
    // -1.17549435e-38.
    char text[32];
    auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    // Parsing the text as a double gives the nearest double to the short decimal: 0.05f becomes
    // "0.05" and then 0.05, where a plain widening would give 0.0500000007.
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return engine::Json(shortest);
}

}  // namespace

void RemoteConfig::Read(const engine::Json& values) {
    // Checked before any field is touched, so this failure leaves the record as it was.
    if (!values.is_object()) throw std::invalid_argument("remote values are read from an object");
    VisitKeyedFields(*this, [&](std::string_view key, auto& field) {
        using T = std::decay_t<decltype(field)>;
        auto it = values.find(key);
        // A missing key is no error: the field keeps what it holds, which is the default when Read
        // runs on a new record.
        if (it == values.end()) return;
        if constexpr (kScalar<T>) {
            auto read = engine::ReadValue<T>(*it);
            // Fields earlier in the list may already be overwritten: a bad rwPizzaAmount comes
            // after five fields that may have changed.
            if (!read) throw std::invalid_argument(engine::StrCat("\"", key, "\" does not read as its type"));
            field = std::move(*read);
        } else {
            // A table that does not parse keeps the value it has.
            DictionaryConverter::Read(*it, field);
        }
    });
}

engine::Json RemoteConfig::ToJson() const {
    engine::Json json = engine::Json::object();
    VisitKeyedFields(*this, [&](std::string_view key, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        // Only a keyed field that is itself a float takes the short-text path; the rest use their
        // own JSON conversion.
        if constexpr (std::is_same_v<T, float>) {
            json[std::string(key)] = FloatJson(field);
        } else {
            json[std::string(key)] = field;
        }
    });
    return json;
}

}  // namespace ZorvStudio::RemoteConfigs
