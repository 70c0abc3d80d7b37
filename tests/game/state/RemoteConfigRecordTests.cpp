/*
 * Checks the remote config record on its own: Read, ToJson and the built-in values. Read
 * overwrites the fields whose keys are present and leaves the others as they were. A primitive
 * whose text does not convert makes it throw, while a table that does not parse keeps its value
 * and the rest goes on. kKeys ties two of the tests together: it fixes the keys and order ToJson
 * writes and feeds the test that changes them all at once, with OtherText supplying a valid text
 * for each.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/state/remote/RemoteConfig.h"

namespace {

using namespace ZorvStudio::RemoteConfigs;
using Game::Scripts::Managers::RoomType;

// Stores each value as a JSON string, the form a fetch delivers even for numbers and tables, and
// reads into a new record, so whatever the texts do not name is still at its default.
RemoteConfig ReadTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    engine::Json values = engine::Json::object();
    for (const auto& [key, text] : texts) values[key] = text;
    RemoteConfig config;
    config.Read(values);
    return config;
}

// Every JSON key of the record, in declaration order.
const std::vector<std::string> kKeys = {
    "appRatingDuration",
    "backgroundMusic",
    "noInternetPopup",
    "isAppRatingActive",
    "rwPizzaShowDelay",
    "rwPizzaAmount",
    "rwPizzaValue",
    "rwVehicleShowDelay",
    "rwVehicleDuration",
    "rwVehicleSpeedFactor",
    "rwCameraShowDuration",
    "playerMoveSpeedFactor",
    "costumeSpeedFactor",
    "rwVipShowDelay",
    "rwVipPizzaRequest",
    "rwVipMoneyMultiplier",
    "rwVehicleFadeDuration",
    "rwPizzaFadeDuration",
    "minPizzaFirst",
    "maxPizzaFirst",
    "minDrinkFirst",
    "maxDrinkFirst",
    "minPizzaSecond",
    "maxPizzaSecond",
    "minDrinkSecond",
    "maxDrinkSecond",
    "minPizzaThird",
    "maxPizzaThird",
    "minDrinkThird",
    "maxDrinkThird",
    "courierTaskDuration",
    "is_admob_impression_active",
    "buy_worker_slide_button_delay",
    "rwBuyWorkerFadeDuration",
    "rwMoneyVacuumerDuration",
    "rwMoneyVacuumerFadeDuration",
    "rwMoneyVacuumerShowDelay",
    "rwMoneyVacuumerSpeed",
    "rwMoneyVacuumerColliderSize",
    "rwSuperWorkerStackCapacity",
    "rwSuperWorkerStackDuration",
    "rwSuperWorkerMoveSpeed",
    "rwSuperWorkerShowDelay",
    "rwSuperWorkerDuration",
    "rwSuperWorkerFadeDuration",
    "rwPartyCustomerShowDelay",
    "rwPartyCustomerEatAmount",
    "rwReceptionMoneyCost",
    "rwShakeRewardShowDelay",
    "isSecondDoughProducerUnlocked",
    "isSecondMachineWorkersUnlocked",
    "isRewardPopupDisabled",
    "isTutorialDisabled",
    "dailyRewardDuration",
    "isFactoryWallsOpen",
    "isFactoryWallsOpenTemp",
    "useMachinePopupSystem",
    "useDowlenMoneyBag",
    "useUpgradePopupOpener",
    "freeFactoryWorkerAmount",
    "elitePackClaimHour",
    "useRewardedFadeCountdown",
    "firstMachineTransparentWorkerEnabled",
    "secondMachineTransparentWorkerEnabled",
    "thirdMachineTransparentWorkerEnabled",
    "app_version_default_description",
    "app_version_custom_description",
    "app_version_default_title",
    "app_version_custom_title",
    "contact_us_mail",
    "daily_reward_showing_state",
    "rewarded_ticket_costs",
    "money_bag_data",
    "worker_building_data",
    "shop_offers",
    "daily_rewards",
    "app_version_group",
    "motor_mini_game_levels",
    "shakeRewardDictionary",
    "notification_messages",
    "is_vestrel_active",
};

// A text for the key that differs from its default.
std::string OtherText(const std::string& key, const engine::Json& value) {
    // State names are a closed set, so the made-up texts further down would make Read throw.
    if (key == "daily_reward_showing_state") return "both";
    if (key == "shop_offers") return R"({"o":{"offer_key":"o","cost":5}})";
    if (key == "notification_messages") return R"({"c":{"1":[{"title":"t","body":"b"}]}})";
    // This table is keyed by room, so the general "7" would not name one. One room with an empty
    // list is enough to differ from the defaults.
    if (key == "shakeRewardDictionary") return R"({"cafe":[]})";
    if (key == "rewarded_ticket_costs") return R"({"money":{"amount":5}})";
    if (value.is_object()) return R"({"7":{}})";  // int-keyed tables; text keys take "7" too
    if (value.is_boolean()) return value.get<bool>() ? "false" : "True";
    // Whole numbers have to be tried before is_number, which holds for them too: rwPizzaAmount
    // goes from 40 to "43", whereas "40.5" would be refused by an int field.
    if (value.is_number_integer()) return std::to_string(value.get<long long>() + 3);
    if (value.is_number()) return std::to_string(value.get<double>() + 0.5);
    return value.get<std::string>() + "!";
}

TEST(RemoteConfigRecord, WritesExactlyTheKeysOfTheTable) {
    engine::Json json = RemoteConfig{}.ToJson();
    // Comparing whole lists catches a missing, an extra and a misplaced key alike. kKeys is not
    // alphabetical, so this also needs engine::Json to keep insertion order.
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, kKeys);
}

TEST(RemoteConfigRecord, EveryKeyChangesItsField) {
    const RemoteConfig defaults;
    const engine::Json before = defaults.ToJson();
    engine::Json values = engine::Json::object();
    for (const std::string& key : kKeys) values[key] = OtherText(key, before[key]);
    RemoteConfig config;
    config.Read(values);
    const engine::Json after = config.ToJson();
    for (const std::string& key : kKeys) EXPECT_NE(after[key], before[key]) << key;

    // The comparison above cannot see two keys swapped alike in Read and ToJson, so some fields
    // are also checked by name, among them ones spelled unlike their key, such as
    // firstMachineTransparentWorker for firstMachineTransparentWorkerEnabled.
    EXPECT_TRUE(config.firstMachineTransparentWorker);
    EXPECT_TRUE(config.secondMachineTransparentWorker);
    EXPECT_TRUE(config.thirdMachineTransparentWorker);
    EXPECT_EQ(config.rewardShowingState, RewardShowingStates::Both);
    EXPECT_TRUE(config.isVestrelActive);
    EXPECT_TRUE(config.isAdmobImpressionActive);
    EXPECT_EQ(config.buyWorkerSlideButtonDelay, 143);
}

TEST(RemoteConfigRecord, OneValueChangesOnlyItsFieldAndUnknownKeysAreIgnored) {
    RemoteConfig config = ReadTexts({{"rwPizzaAmount", "55"}, {"building_X_buy", "{}"}, {"premium_users", "{}"}});
    EXPECT_EQ(config.rwPizzaAmount, 55);
    // Putting the one changed field back makes the whole-record comparison prove that nothing else
    // moved, in spite of the building and premium_users keys.
    config.rwPizzaAmount = RemoteConfig{}.rwPizzaAmount;
    EXPECT_EQ(config, RemoteConfig{});
}

TEST(RemoteConfigRecord, TextConvertsPerFieldInTheInvariantCulture) {
    // 6000000000 does not fit in 32 bits, so the field has to be wider. Blanks around a number are
    // accepted, and a boolean may be spelled "True" as well as in lower case.
    RemoteConfig config = ReadTexts({{"appRatingDuration", "6000000000"},
                                     {"rwVehicleSpeedFactor", "1.75"},
                                     {"rwCameraShowDuration", " 1.4 "},
                                     {"noInternetPopup", "false"},
                                     {"isFactoryWallsOpen", "True"},
                                     {"daily_reward_showing_state", "world"},
                                     {"contact_us_mail", "help@example.com"}});
    EXPECT_EQ(config.appRatingDuration, 6000000000LL);
    EXPECT_EQ(config.rwVehicleSpeedFactor, 1.75f);
    EXPECT_EQ(config.rwCameraShowDuration, 1.4f);
    EXPECT_FALSE(config.noInternetPopup);
    EXPECT_TRUE(config.isFactoryWallsOpen);
    EXPECT_EQ(config.rewardShowingState, RewardShowingStates::World);
    EXPECT_EQ(config.contactUsMail, "help@example.com");
}

TEST(RemoteConfigRecord, APrimitiveThatDoesNotReadRefusesTheSet) {
    // Nothing is rounded or clamped: an int refuses "1.5" and a number past its range, and "1,4"
    // is an error, not 14. State names must match in case, so "Both" fails where "both" reads,
    // though booleans do accept "True".
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"courierTaskDuration", "abc"},
        {"rwPizzaAmount", "1.5"},
        {"rwPizzaAmount", "99999999999"},
        {"noInternetPopup", "yes"},
        {"appRatingDuration", ""},
        {"rwVehicleSpeedFactor", "1,4"},
        {"daily_reward_showing_state", "sideways"},
        {"daily_reward_showing_state", "Both"},
    };
    for (const auto& [key, text] : bad) {
        RemoteConfig config;
        engine::Json values = {{key, text}};
        EXPECT_THROW(config.Read(values), std::invalid_argument) << key << " = " << text;
    }
}

TEST(RemoteConfigRecord, TablesKeepTheirValueWhenTheyDoNotParse) {
    // Three ways to fail: text that is not JSON, a word where amount needs a number, and a room
    // that is not known. Each costs its own table alone, so the rwPizzaAmount of 55 is still
    // applied.
    RemoteConfig config = ReadTexts({{"daily_rewards", "not json"},
                                     {"money_bag_data", R"({"1":{"amount":"lots"}})"},
                                     {"shakeRewardDictionary", R"({"attic":[]})"},
                                     {"rwPizzaAmount", "55"}});
    const RemoteConfig defaults;
    EXPECT_EQ(config.dailyRewards, defaults.dailyRewards);
    EXPECT_EQ(config.moneyBagData, defaults.moneyBagData);
    EXPECT_EQ(config.shakeRewardDictionary, defaults.shakeRewardDictionary);
    EXPECT_EQ(config.rwPizzaAmount, 55);

    // An object in place of the text is not a table's text either.
    engine::Json values = {{"daily_rewards", engine::Json::object()}};
    config.Read(values);
    EXPECT_EQ(config.dailyRewards, defaults.dailyRewards);
}

TEST(RemoteConfigRecord, AFetchedTableReplacesTheDefaultWhole) {
    // {} is a valid, empty table and so clears the default days, unlike text that does not parse.
    // Rows are not merged either: money_bag_data ends with row 5 alone.
    RemoteConfig config = ReadTexts({{"daily_rewards", "{}"},
                                     {"money_bag_data", R"({"5":{"ticket_amount":3}})"},
                                     {"app_version_group", R"({"2.0.0":{"update_type":"hard","message":"m"}})"}});
    EXPECT_TRUE(config.dailyRewards.empty());
    ASSERT_EQ(config.moneyBagData.size(), 1u);
    const MoneyBagData& bag = *config.moneyBagData.Find(5);
    EXPECT_EQ(bag.ticketAmount, 3);
    EXPECT_EQ(bag.amount, 40);  // the record's own creation values fill what the entry leaves out
    EXPECT_EQ(bag.showDelay, 120);
    ASSERT_EQ(config.appVersions.size(), 1u);
    EXPECT_EQ(config.appVersions.Find("2.0.0")->updateType, UpdateType::Hard);
}

TEST(RemoteConfigRecord, UnknownEnumNamesInEntriesKeepTheMembersValue) {
    // An unknown name costs one member, not the table: day 1 still gets its value of 3. What stays
    // is the member's starting value, None for a reward or update type and no value for the
    // optional cost type. The surplus member extra is ignored.
    RemoteConfig config =
        ReadTexts({{"daily_rewards", R"({"1":{"type":"dragon","value":3},"2":{"type":"boots","value":4}})"},
                   {"shop_offers", R"({"a":{"offer_key":"a","cost_type":"gold","value_type":"bundle",
                               "bundle":{"money":5,"ticket":6,"diamond":7},"extra":1}})"},
                   {"app_version_group", R"({"1.0.0":{"update_type":"urgent"}})"}});
    EXPECT_EQ(config.dailyRewards.Find(1)->rewardType, RewardType::None);
    EXPECT_EQ(config.dailyRewards.Find(1)->value, 3);
    EXPECT_EQ(config.dailyRewards.Find(2)->rewardType, RewardType::Boots);
    const OfferRemoteItem& offer = *config.shopOffers.Find("a");
    EXPECT_FALSE(offer.offerCostType.has_value());
    EXPECT_EQ(offer.offerValueType, OfferValueType::Bundle);
    ASSERT_TRUE(offer.bundle.has_value());
    EXPECT_EQ(offer.bundle->diamond, 7);
    EXPECT_EQ(config.appVersions.Find("1.0.0")->updateType, UpdateType::None);
}

TEST(RemoteConfigRecord, BuiltInTablesHoldTheDesignersRows) {
    const RemoteConfig config;
    const MoneyBagData& bag3 = *config.moneyBagData.Find(3);
    EXPECT_EQ(bag3.amount, 60);
    EXPECT_EQ(bag3.ticketAmount, 2);
    EXPECT_EQ(config.moneyBagData.Find(1)->ticketAmount, 1);

    ASSERT_EQ(config.dailyRewards.size(), 6u);
    // Day 5 is present with reward type None, so a day being in the table does not mean it names a
    // reward.
    EXPECT_EQ(config.dailyRewards.Find(5)->rewardType, RewardType::None);
    const DailyRewardObject& day6 = *config.dailyRewards.Find(6);
    EXPECT_EQ(day6.rewardType, RewardType::Money);
    EXPECT_EQ(day6.value, 5000);
    EXPECT_EQ(day6.itemLevel, 2);

    ASSERT_EQ(config.motorMiniGameLevels.size(), 7u);
    EXPECT_EQ(config.motorMiniGameLevels.Find(6)->requiredAmount, 100);
    EXPECT_TRUE(config.motorMiniGameLevels.Find(2)->isTutorial);
    EXPECT_EQ(config.motorMiniGameLevels.Find(5)->aiVehicleSpeed, 13.0f);

    // The lists inside are read by position from zero, so factory[8] is the ninth of ten rows,
    // while Find(6) on the levels above takes a key.
    const auto& factory = *config.shakeRewardDictionary.Find(RoomType::Factory);
    ASSERT_EQ(factory.size(), 10u);
    EXPECT_EQ(factory[8].ratio, 57);
    EXPECT_EQ(config.shakeRewardDictionary.Find(RoomType::Cafe)->back().container[1][1].rewardType,
              RewardType::Vacuumer);
    EXPECT_EQ(factory[4].container[0][1].value, 400);  // free cash pays the money card's amount
    EXPECT_EQ(factory[1].container[1][1].value, 40);   // gold pizza

    EXPECT_EQ(config.appVersions.Find("1.0.1")->updateType, UpdateType::Hard);
    EXPECT_EQ(config.appVersions.Find("1.0.0")->updateType, UpdateType::Hidden);

    const WorkerBuildingData& fallback = *config.workerBuildingData.Find("default");
    EXPECT_EQ(fallback.spendAmount, 10);
    EXPECT_EQ(fallback.rewardedAmount, 1);
    EXPECT_EQ(config.workerBuildingData.Find("worker1x4_building")->level, 3);
    EXPECT_EQ(config.workerBuildingData.Find("worker1x2_building")->rewardedAmount, 0);
    EXPECT_EQ(fallback.bottomText2, "GET NEW CHEFS!");

    ASSERT_EQ(config.rewardedTicketCosts.size(), 9u);
    for (const auto& [type, cost] : config.rewardedTicketCosts) EXPECT_EQ(cost.amount, 1);
    // Boots has no row, so code that looks up a cost must allow for a type without one.
    EXPECT_FALSE(config.rewardedTicketCosts.Contains(RewardType::Boots));

    EXPECT_EQ(config.appVersionDefaultTitle, "Update is UnlockedAvailable");
    EXPECT_TRUE(config.shopOffers.empty());
    EXPECT_TRUE(config.notificationMessages.empty());
    EXPECT_EQ(config.rewardShowingState, RewardShowingStates::UI);
}

TEST(RemoteConfigRecord, WrittenValuesReadBackEqual) {
    RemoteConfig config;
    // 0.07 has no exact binary form, so this shows whether the written text keeps enough digits to
    // give the same float back.
    config.rwSuperWorkerStackDuration = 0.07f;
    // The fourth member is left empty, so the trip must also keep an absent optional absent.
    config.shopOffers.Set(
        "a", OfferRemoteItem{"a", 5, OfferCostType::Diamond, std::nullopt, OfferValueType::Bundle, 2, Bundle{1, 2, 3}});
    config.notificationMessages["c"]["1"].push_back(NotificationMessage("t", "b"));
    engine::Json texts = engine::Json::object();
    const engine::Json json = config.ToJson();
    // ToJson gives typed values but Read is fed text, so non-strings are dumped, the number 40
    // becoming "40" and a table its JSON text. Strings are passed as they are, since dump would
    // wrap them in quotes that would then count as part of the value.
    for (auto it = json.begin(); it != json.end(); ++it)
        texts[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    RemoteConfig read;
    read.Read(texts);
    EXPECT_EQ(read, config);
}

}  // namespace
