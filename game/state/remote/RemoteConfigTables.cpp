/*
 * Builds the default tables of the remote record from values written in code. Each function
 * returns a new table by value, so a caller can change its own without affecting a later call.
 * Bags, days and motor levels have numeric keys that start at 1, while buildings and versions are
 * keyed by text. The shake rewards go through Group, Second and Card, which expand compact rows
 * into full reward objects.
 */
#include "game/state/remote/RemoteConfigTables.h"

namespace ZorvStudio::RemoteConfigs {

using Game::Scripts::Managers::RoomType;

// Each listed type gets an amount of 1. A type left out, such as Hoverboard or Boots, has no
// entry, so a lookup must allow for a miss.
RewardedTicketCosts DefaultRewardedTicketCosts() {
    RewardedTicketCosts costs;
    for (RewardType type :
         {RewardType::Money, RewardType::SuperWorker, RewardType::GoldPizza, RewardType::Vehicle, RewardType::Vacuumer,
          RewardType::PartyCustomer, RewardType::CafeReception, RewardType::VipFactory, RewardType::VipCafe}) {
        RWPopups entry;
        entry.amount = 1;
        costs.Set(type, entry);
    }
    return costs;
}

MoneyBagTable DefaultMoneyBagData() {
    MoneyBagTable bags;
    // Both arrays are read at level - 1: level 2 takes amount 40 and 2 tickets. Another level
    // needs a new value in each array as well as a higher loop bound.
    const int amounts[] = {20, 40, 60};
    const int tickets[] = {1, 2, 2};
    for (int level = 1; level <= 3; ++level) {
        MoneyBagData bag;
        bag.showDelay = 120;
        bag.fadeDuration = 30;
        bag.diamondAmount = 0;
        bag.ticketAmount = tickets[level - 1];
        bag.amount = amounts[level - 1];
        bag.value = 10;
        bag.useOldBag = false;
        bag.reducedValue = 0;
        bags.Set(level, bag);
    }
    return bags;
}

WorkerBuildingTable DefaultWorkerBuildingData() {
    WorkerBuildingTable table;
    // Only the rewarded amount and the level differ between rows; the rest is shared by all four
    // buildings.
    auto row = [](int rewarded, int level) {
        WorkerBuildingData data;
        data.spendAmount = 10;
        data.diamondAmount = 0;
        data.ticketAmount = 0;
        data.rewardedAmount = rewarded;
        data.level = level;
        data.topText2 = "MORE VALUABLE PIZZAS";
        data.bottomText = "UPGRADE THE MACHINE AND";
        data.bottomText2 = "GET NEW CHEFS!";
        return data;
    };
    // The fallback row is the only one with a rewarded amount. In the named rows the level is one
    // below the last digit of the name: "worker1x3_building" has level 2.
    table.Set("default", row(1, 1));
    table.Set("worker1x2_building", row(0, 1));
    table.Set("worker1x3_building", row(0, 2));
    table.Set("worker1x4_building", row(0, 3));
    return table;
}

DailyRewardTable DefaultDailyRewards() {
    DailyRewardTable days;
    // Days 1 to 5 hold a default-constructed reward; only day 6 gets values of its own.
    for (int day = 1; day <= 5; ++day) days.Set(day, DailyRewardObject{});
    DailyRewardObject last;
    last.rewardType = RewardType::Money;
    last.value = 5000;
    last.itemLevel = 2;
    days.Set(6, last);
    return days;
}

AppVersionTable DefaultAppVersions() {
    AppVersionTable versions;
    // The rows differ in update type only; both texts stay empty.
    versions.Set("1.0.0", AppVersionGroup{UpdateType::Hidden, "", ""});
    versions.Set("1.0.1", AppVersionGroup{UpdateType::Hard, "", ""});
    versions.Set("1.4.1", AppVersionGroup{UpdateType::Soft, "", ""});
    return versions;
}

MotorLevelTable DefaultMotorMiniGameLevels() {
    // The rows below are filled by position, so the member order must match them; two swapped int
    // columns would still compile. The first row reads as tutorial, 10 required, 7 game pizzas,
    // multipliers 20 and 10, speeds 14 and 9, and 1 reward pizza.
    struct Row {
        bool tutorial;
        int required, gamePizzas, moneyMult, pizzaMult;
        float playerSpeed, trafficSpeed;
        int rewardPizzas;
    };
    const Row rows[] = {{true, 10, 7, 20, 10, 14, 9, 1},   {true, 10, 5, 25, 15, 15, 10, 1},
                        {false, 10, 7, 30, 25, 15, 11, 1}, {false, 10, 5, 35, 30, 16, 12, 1},
                        {false, 10, 7, 40, 30, 16, 13, 2}, {false, 100, 7, 45, 30, 17, 14, 2},
                        {false, 100, 7, 45, 30, 17, 14, 2}};
    MotorLevelTable levels;
    // Keys follow the row order, 1 to 7 here, so a row put in the middle renumbers all levels
    // after it.
    int key = 1;
    for (const Row& row : rows) {
        MotorLevelData level;
        level.isTutorial = row.tutorial;
        level.requiredAmount = row.required;
        level.gamePizzaAmount = row.gamePizzas;
        level.moneyMultiplier = row.moneyMult;
        level.pizzaMultiplier = row.pizzaMult;
        // The same for every level, as is the ticket amount below, so neither has a column in Row.
        level.diamondMultiplier = 1;
        level.playerSpeed = row.playerSpeed;
        level.aiVehicleSpeed = row.trafficSpeed;
        level.rewardPizzaAmount = row.rewardPizzas;
        level.ticketPizzaAmount = 0;
        levels.Set(key++, level);
    }
    return levels;
}

namespace {

ShakeRewardObject Card(RewardType type, int value, int itemLevel = 0) {
    ShakeRewardObject card;
    card.rewardType = type;
    card.value = value;
    card.itemLevel = itemLevel;
    return card;
}

// A second card: gold pizza is worth 40, free cash the money card's amount, the others 60.
ShakeRewardObject Second(RewardType type, int money, int itemLevel) {
    // `money` and `itemLevel` matter for free cash only; the other types drop them and get item
    // level 0.
    if (type == RewardType::GoldPizza) return Card(type, 40);
    if (type == RewardType::FreeCash) return Card(type, money, itemLevel);
    return Card(type, 60);
}

// One set of two cards in short form: the amount and item level of the money card, then the type
// of the second card.
struct Choice {
    int money;
    int level;
    RewardType second;
    int secondLevel = 0;  // used by free cash only
};

// Both choices become sets of two cards. {500, 1, R::Boots} turns into money 500 at item level 1
// and boots 60 at item level 0.
ShakeRewardGroup Group(int ratio, Choice first, Choice second) {
    auto set = [](const Choice& c) {
        return std::vector<ShakeRewardObject>{Card(RewardType::Money, c.money, c.level),
                                              Second(c.second, c.money, c.secondLevel)};
    };
    return ShakeRewardGroup(ratio, {set(first), set(second)});
}

}  // namespace

ShakeRewardDictionary DefaultShakeRewardDictionary() {
    using R = RewardType;
    ShakeRewardDictionary rooms;
    // {400, 1, R::FreeCash, 1} gives money 400 and free cash 400, both at item level 1; with a
    // last number of 0, free cash stays at level 0.
    rooms.Set(RoomType::Factory, {Group(15, {100, 0, R::Hoverboard}, {100, 0, R::Boots}),
                                  Group(15, {150, 0, R::Boots}, {150, 0, R::GoldPizza}),
                                  Group(12, {200, 0, R::FreeCash, 0}, {200, 0, R::GoldPizza}),
                                  Group(12, {300, 0, R::GoldPizza}, {300, 0, R::SuperWorker}),
                                  Group(9, {400, 1, R::FreeCash, 1}, {400, 1, R::GoldPizza}),
                                  Group(9, {450, 1, R::SuperWorker}, {450, 0, R::Hoverboard}),
                                  Group(8, {500, 1, R::Hoverboard}, {500, 0, R::GoldPizza}),
                                  Group(8, {500, 1, R::Boots}, {500, 1, R::FreeCash, 0}),
                                  Group(57, {500, 1, R::GoldPizza}, {500, 1, R::SuperWorker}),
                                  Group(5, {500, 1, R::GoldPizza}, {500, 1, R::SuperWorker})});
    // No row here uses free cash, so each second card is worth 40 for gold pizza and 60 otherwise.
    // Rooms other than these two get no entry.
    rooms.Set(RoomType::Cafe, {Group(25, {250, 0, R::GoldPizza}, {250, 0, R::Boots}),
                               Group(25, {300, 0, R::Vacuumer}, {300, 0, R::Hoverboard}),
                               Group(25, {450, 1, R::GoldPizza}, {450, 1, R::Boots}),
                               Group(20, {600, 1, R::Hoverboard}, {600, 1, R::Vacuumer}),
                               Group(10, {700, 2, R::SuperWorker}, {700, 2, R::Vacuumer}),
                               Group(10, {800, 2, R::Boots}, {800, 2, R::Vacuumer}),
                               Group(10, {900, 2, R::GoldPizza}, {900, 2, R::SuperWorker}),
                               Group(5, {1000, 2, R::SuperWorker}, {1000, 2, R::Hoverboard}),
                               Group(3, {1100, 2, R::Boots}, {1100, 2, R::SuperWorker}),
                               Group(1, {1200, 2, R::SuperWorker}, {1200, 2, R::Vacuumer})});
    return rooms;
}

}  // namespace ZorvStudio::RemoteConfigs
