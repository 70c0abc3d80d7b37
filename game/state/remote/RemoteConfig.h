#pragma once
// The record of remote settings: every tunable of the game with its built-in default, plus the
// level tables the wallet and buildings merge. Values arrive as text under
// the JSON keys in RemoteConfig.cpp; buildings, characters and isReady have no key.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"
#include "game/state/remote/IdleRemoteItems.h"
#include "game/state/remote/RemoteConfigTables.h"
#include "game/state/remote/RewardShowingStates.h"

namespace ZorvStudio::RemoteConfigs {

// Fetched key -> value as text.
using RemoteValues = std::map<std::string, std::string>;

struct RemoteConfig {
    // Set once by the fetch when the values are final; kept when a later fetch replaces the record.
    bool isReady = false;

    int64_t appRatingDuration = 600;
    int backgroundMusic = 1;
    bool noInternetPopup = true;
    bool isAppRatingActive = true;
    int rwPizzaShowDelay = 150;
    int rwPizzaAmount = 40;
    int rwPizzaValue = 10;
    int rwVehicleShowDelay = 210;
    int rwVehicleDuration = 120;
    float rwVehicleSpeedFactor = 1.4f;
    float rwCameraShowDuration = 1.25f;
    float playerMoveSpeedFactor = 1.0f;
    float costumeSpeedFactor = 1.5f;
    int rwVipShowDelay = 130;
    int rwVipPizzaRequest = 10;
    int rwVipMoneyMultiplier = 2;
    int rwVehicleFadeDuration = 30;
    int rwPizzaFadeDuration = 30;
    int minPizzaFirst = 4;
    int maxPizzaFirst = 7;
    int minDrinkFirst = 1;
    int maxDrinkFirst = 3;
    int minPizzaSecond = 5;
    int maxPizzaSecond = 8;
    int minDrinkSecond = 2;
    int maxDrinkSecond = 4;
    int minPizzaThird = 6;
    int maxPizzaThird = 9;
    int minDrinkThird = 3;
    int maxDrinkThird = 5;
    float courierTaskDuration = 30.0f;
    bool isAdmobImpressionActive = false;
    int buyWorkerSlideButtonDelay = 140;
    int rwBuyWorkerFadeDuration = 20;
    float rwMoneyVacuumerDuration = 90.0f;
    int rwMoneyVacuumerFadeDuration = 30;
    int rwMoneyVacuumerShowDelay = 120;
    float rwMoneyVacuumerSpeed = 5.0f;
    float rwMoneyVacuumerColliderSize = 1.8f;
    int rwSuperWorkerStackCapacity = 5;
    float rwSuperWorkerStackDuration = 0.05f;
    float rwSuperWorkerMoveSpeed = 11.0f;
    int rwSuperWorkerShowDelay = 165;
    int rwSuperWorkerDuration = 60;
    int rwSuperWorkerFadeDuration = 10;
    int rwPartyCustomerShowDelay = 120;
    int rwPartyCustomerEatAmount = 2;
    int rwReceptionMoneyCost = 3000;
    int rwShakeRewardShowDelay = 120;
    bool isSecondDoughProducerUnlocked = false;
    bool isSecondMachineWorkersUnlocked = false;
    bool isRewardPopupDisabled = false;
    bool isTutorialDisabled = false;
    int dailyRewardDuration = 0;
    bool isFactoryWallsOpen = false;
    bool isFactoryWallsOpenTemp = false;
    bool useMachinePopupSystem = false;
    bool useDowlenMoneyBag = false;
    bool useUpgradePopupOpener = false;
    int freeFactoryWorkerAmount = 0;
    int elitePackClaimHour = 24;
    bool useRewardedFadeCountdown = false;
    bool firstMachineTransparentWorker = false;
    bool secondMachineTransparentWorker = false;
    bool thirdMachineTransparentWorker = false;
    std::string appVersionDefaultDescription = "To enjoy our newest features tap the button below.";
    std::string appVersionCustomDescription = "To enjoy our newest features tap the button below.";
    std::string appVersionDefaultTitle = "Update is UnlockedAvailable";
    std::string appVersionCustomTitle = "New Update";
    std::string contactUsMail;  // the support address comes from RemoteConfigData's setting
    RewardShowingStates rewardShowingState = RewardShowingStates::UI;
    RewardedTicketCosts rewardedTicketCosts = DefaultRewardedTicketCosts();
    MoneyBagTable moneyBagData = DefaultMoneyBagData();
    WorkerBuildingTable workerBuildingData = DefaultWorkerBuildingData();
    ShopOfferTable shopOffers;
    DailyRewardTable dailyRewards = DefaultDailyRewards();
    AppVersionTable appVersions = DefaultAppVersions();
    MotorLevelTable motorMiniGameLevels = DefaultMotorMiniGameLevels();
    ShakeRewardDictionary shakeRewardDictionary = DefaultShakeRewardDictionary();
    NotificationMessageTable notificationMessages;
    IdleRemoteItems buildings;
    IdleRemoteItems characters;
    bool isVestrelActive = false;

    // Overwrites every field whose key the object holds. Values are text (native JSON scalars are
    // taken too) in the invariant culture; a table that does not parse keeps its value. Throws
    // std::invalid_argument naming the key when a number, switch or showing state does not read,
    // leaving the record part-written: read into a copy.
    void Read(const engine::Json& values);
    // Every keyed field: scalars as JSON scalars, tables as JSON objects.
    engine::Json ToJson() const;

    bool operator==(const RemoteConfig&) const = default;
};

}  // namespace ZorvStudio::RemoteConfigs
