/*
 * Exercises the wallet's static interface: creation from saved files, earning, spending, price
 * checks and character upgrades. Listeners, the manager hook and the splash write into one
 * journal, so a test can compare the exact order of notices. Writes are counted next to that,
 * since changes are collected and reach the file at the end of the frame or on a flush. Each
 * fixture builds the wallet before it attaches anything, because the events come from the wallet.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "framework/core/events/IGameEventListener.h"
#include "game/state/saved/IdleFiles.h"

namespace game_state_testing {
namespace {

// Keeps the raised items in order, so a test can check both how often the event came and for which
// character.
class ItemRecorder : public ZorvStudio::IGameEventListener<std::shared_ptr<CharacterItem>> {
public:
    std::vector<std::shared_ptr<CharacterItem>> raised;
    void OnEventRaised(const std::shared_ptr<CharacterItem>& item) override { raised.push_back(item); }
};

class WalletEventsTest : public WalletTest {
protected:
    IdleInventory* wallet = nullptr;

    void SetUp() override {
        wallet = MakeWallet();
        events->onMoneyChange.Attach([this] { journal.push_back("change"); });
        wallet->onMoneyEarned.Attach([this] { journal.push_back("earned"); });
        wallet->onMoneySpent.Attach([this] { journal.push_back("spent"); });
        wallet->onDiamondEarned.Attach([this] { journal.push_back("diamond"); });
        wallet->onTicketEarned.Attach([this] { journal.push_back("ticket"); });
        // The manager receives the new total and not the amount earned, so the number is journaled
        // with it.
        hooks().onMoneyEarned = [this](int total) { journal.push_back("manager " + std::to_string(total)); };
        // Drops the splash report made during creation; tests start from an empty journal.
        journal.clear();
    }

    int SavedMoney() {
        IdleState saved = store().Load("V1_Inventory", "V1_Inventory", IdleState{});
        const int* money = saved.currencies.Find("money");
        // -1 separates a file without a money entry from a saved amount of 0.
        return money ? *money : -1;
    }
};

TEST_F(WalletTest, CreationMigratesLoadsMatchesAndReportsOnce) {
    // A second catalogue: its money is another object with the same id, so the 250 can arrive only
    // through matching by id.
    TestCatalogue old;
    IdleState saved;
    saved.AddAmount(old.money, 250);
    ASSERT_TRUE(store().Save("V0_Inventory", saved, "V0_Inventory"));
    // Set before the wallet is made, because the migration event is sent during creation.
    hooks().sendKeyEvent = [this](std::string_view key) { journal.emplace_back(key); };

    IdleInventory* wallet = MakeWallet();
    // The report comes after the migration and already shows 250, so the splash is told when
    // loading is complete.
    EXPECT_EQ(journal, (std::vector<std::string>{"file_version_migration_success", "report money=250"}));
    EXPECT_EQ(IdleInventory::TotalMoney(), 250);
    // The loaded state replaces the default one; a record is made on first request.
    EXPECT_EQ(wallet->state.characters.Find("chef"), nullptr);
    EXPECT_NE(IdleInventory::GetCharacterData(catalogue.chef), nullptr);
    // Registering the same wallet again must not report to the splash a second time.
    wallet->RegisterInstance();
    EXPECT_EQ(splash->reports, 1);
    EXPECT_EQ(IdleInventory::Instance(), wallet);
}

// A missing splash costs one logged error, and the wallet is usable all the same.
TEST_F(WalletTest, MissingSplashStillLoadsAndLogsOnce) {
    engine::LogCapture log;
    MakeWallet(/*linkSplash=*/false);
    EXPECT_EQ(log.Count("IdleInventory", engine::LogLevel::Error), 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    IdleInventory::EarnMoney(5);
    EXPECT_EQ(IdleInventory::TotalMoney(), 5);
}

TEST_F(WalletEventsTest, EarningMoneySavesThenTellsListenersAndTheManager) {
    auto& writes = CountWrites();
    IdleInventory::EarnMoney(100);
    EXPECT_EQ(IdleInventory::TotalMoney(), 100);
    // Reading the count flushes first, so this stands for the one write this earning causes.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(SavedMoney(), 100);
    // The general change notice comes first, then the manager with the new total, then the money
    // event.
    EXPECT_EQ(journal, (std::vector<std::string>{"change", "manager 100", "earned"}));

    journal.clear();
    IdleInventory::EarnMoney(3, catalogue.diamond);
    IdleInventory::EarnMoney(2, catalogue.ticket);
    IdleInventory::EarnMoney(9, catalogue.pizza);
    // Diamonds and tickets have events of their own and do not reach the manager; pizza raises the
    // change notice alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"change", "diamond", "change", "ticket", "change"}));
    EXPECT_EQ(IdleInventory::TotalDiamond(), 3);
    EXPECT_EQ(IdleInventory::TotalTicket(), 2);
}

// A hundred changes to one record are collected into a single write.
TEST_F(WalletEventsTest, AHundredEarningsInAFrameWriteTheFileOnce) {
    auto& writes = CountWrites();
    for (int i = 0; i < 100; ++i) IdleInventory::EarnMoney(1);
    // Reading in the middle of the frame must already find the money and must not lead to a second
    // write.
    EXPECT_EQ(store().Load("V1_Inventory", "V1_Inventory", IdleState{}).currencies.Find("money") != nullptr, true);
    engine.Step(0.02f);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(SavedMoney(), 100);
    // A separate store on the same folder reads the file itself, not what the running store holds
    // in memory.
    IdleState onDisk = engine::SaveStore(folder.path()).Load("V1_Inventory", "V1_Inventory", IdleState{});
    EXPECT_EQ(*onDisk.currencies.Find("money"), 100);
}

TEST_F(WalletEventsTest, SpendingTakesWhatThereIs) {
    IdleInventory::EarnMoney(300);
    journal.clear();
    // Counting starts after the 300 were earned, so the one write below belongs to the spending.
    auto& writes = CountWrites();
    // Returns the amount really taken: 300 of the 500 asked for, leaving 0 and not a debt.
    EXPECT_EQ(IdleInventory::SpendMoney(500), 300);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    EXPECT_EQ(SavedMoney(), 0);
    EXPECT_EQ(writes, 1);
    // A spend that takes something raises the change notice twice before the spent event.
    EXPECT_EQ(journal, (std::vector<std::string>{"change", "change", "spent"}));
}

// With no total for the currency nothing is taken or written, yet one change notice and the spent
// event still come.
TEST_F(WalletEventsTest, SpendingACurrencyWithoutATotalChangesNothing) {
    wallet->state.currencyTotals.Remove(catalogue.pizza);
    auto& writes = CountWrites();
    EXPECT_EQ(IdleInventory::SpendMoney(10, catalogue.pizza), 0);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"change", "spent"}));
}

TEST_F(WalletTest, PricesPickTheirCurrency) {
    MakeWallet();
    struct Case {
        const char* what;
        std::function<bool()> canBuy;
        bool expected;
    };
    // A currency that is not in the wallet's catalogue.
    auto unknown = MakeCurrency("gem");
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) EXPECT_EQ(c.canBuy(), c.expected) << c.what;
    };
    // With an empty wallet, rewarded and free prices pass at any amount, and a price of 0 passes
    // because having exactly enough counts.
    check({
        {"empty rewarded", [] { return IdleInventory::CanBuy(1000000, CostType::Rewarded); }, true},
        {"empty free", [] { return IdleInventory::CanBuy(1000000, CostType::Free); }, true},
        {"empty money", [] { return IdleInventory::CanBuy(1); }, false},
        {"empty zero", [] { return IdleInventory::CanBuy(0); }, true},
    });
    IdleInventory::EarnMoney(10);
    IdleInventory::EarnMoney(5, catalogue.diamond);
    IdleInventory::EarnMoney(2, catalogue.ticket);
    // The amounts 10, 5 and 2 differ so that a check against the wrong currency shows. Six
    // diamonds are refused although there is money for them, while an unknown currency and the
    // Time and Both cost types are measured against the 10 money.
    check({
        {"money", [] { return IdleInventory::CanBuy(10); }, true},
        {"money over", [] { return IdleInventory::CanBuy(11); }, false},
        {"currency diamond", [&] { return IdleInventory::CanBuy(5, catalogue.diamond); }, true},
        {"currency diamond over", [&] { return IdleInventory::CanBuy(6, catalogue.diamond); }, false},
        {"currency ticket", [&] { return IdleInventory::CanBuy(3, catalogue.ticket); }, false},
        {"unknown currency reads money", [&] { return IdleInventory::CanBuy(10, unknown); }, true},
        {"type ticket", [] { return IdleInventory::CanBuy(2, CurrencyType::Ticket); }, true},
        {"type diamond", [] { return IdleInventory::CanBuy(6, CurrencyType::Diamond); }, false},
        {"type money", [] { return IdleInventory::CanBuy(10, CurrencyType::Money); }, true},
        {"cost time reads money", [] { return IdleInventory::CanBuy(11, CostType::Time); }, false},
        {"cost time within money", [] { return IdleInventory::CanBuy(1, CostType::Time); }, true},
        {"cost diamond", [] { return IdleInventory::CanBuy(5, CostType::Diamond); }, true},
        {"cost ticket", [] { return IdleInventory::CanBuy(3, CostType::Ticket); }, false},
        {"cost both reads money", [] { return IdleInventory::CanBuy(10, CostType::Both); }, true},
    });
    EXPECT_EQ(IdleInventory::GetCurrencyByType(CurrencyType::Ticket), catalogue.ticket);
    EXPECT_EQ(IdleInventory::GetCurrencyByType(CurrencyType::Diamond), catalogue.diamond);
    EXPECT_EQ(IdleInventory::GetCurrencyByType(CurrencyType::Money), catalogue.money);
    EXPECT_EQ(IdleInventory::GetCurrencyByCostType(CostType::Ticket), catalogue.ticket);
    EXPECT_EQ(IdleInventory::GetCurrencyByCostType(CostType::Diamond), catalogue.diamond);
    EXPECT_EQ(IdleInventory::GetCurrencyByCostType(CostType::Rewarded), catalogue.money);
    // Takes 4 of the 5 diamonds and 1 of the 2 tickets, which leaves 1 of each.
    EXPECT_EQ(IdleInventory::SpendCurrencyByCostType(4, CostType::Diamond), 4);
    EXPECT_EQ(IdleInventory::SpendCurrencyByType(1, CurrencyType::Ticket), 1);
    EXPECT_EQ(IdleInventory::TotalDiamond(), 1);
    EXPECT_EQ(IdleInventory::TotalTicket(), 1);
}

// Listens for character upgrades on a wallet that starts from an empty folder.
class UpgradeTest : public WalletTest {
protected:
    ItemRecorder upgrades;
    IdleInventory* wallet = nullptr;

    void SetUp() override {
        wallet = MakeWallet();
        events->onCharacterLevelUpgrade->RegisterListener(&upgrades);
    }
    // Dereferences the record and its table without checks, so it suits only tests in which the
    // chef is present.
    int ChefLevel() {
        return wallet->state.characters.Find("chef")->get()->upgrades.Find("CollectCapacity")->currentLevel;
    }
};

// First 50 against a price of 100: refused, with money, level, listeners and file untouched. Then
// 50 + 100 - 100 leaves 50, and the level goes up by one.
TEST_F(UpgradeTest, PaidUpgradeNeedsTheMoney) {
    IdleInventory::EarnMoney(50);
    auto& writes = CountWrites();
    EXPECT_FALSE(
        IdleInventory::UpgradeCharacterLevel(catalogue.chef, 100, CharacterLevelUpgradeType::CollectCapacity, false));
    EXPECT_EQ(IdleInventory::TotalMoney(), 50);
    EXPECT_EQ(ChefLevel(), 0);
    EXPECT_TRUE(upgrades.raised.empty());
    EXPECT_EQ(writes, 0);

    IdleInventory::EarnMoney(100);
    EXPECT_TRUE(
        IdleInventory::UpgradeCharacterLevel(catalogue.chef, 100, CharacterLevelUpgradeType::CollectCapacity, false));
    EXPECT_EQ(IdleInventory::TotalMoney(), 50);
    EXPECT_EQ(ChefLevel(), 1);
    ASSERT_EQ(upgrades.raised.size(), 1u);
    EXPECT_EQ(upgrades.raised[0], catalogue.chef);
    // The new level has to be in the saved record too, not just in the running state.
    IdleState saved = store().Load("V1_Inventory", "V1_Inventory", IdleState{});
    EXPECT_EQ(saved.characters.Find("chef")->get()->upgrades.Find("CollectCapacity")->currentLevel, 1);
}

// The price of 1000 is ignored although there is just 10. The chef's table has three entries, so
// the fourth call is refused.
TEST_F(UpgradeTest, FreeUpgradeSpendsNothingAndStopsAtTheTop) {
    IdleInventory::EarnMoney(10);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IdleInventory::UpgradeCharacterLevel(catalogue.chef, 1000,
                                                         CharacterLevelUpgradeType::CollectCapacity, true));
    EXPECT_FALSE(
        IdleInventory::UpgradeCharacterLevel(catalogue.chef, 1000, CharacterLevelUpgradeType::CollectCapacity, true));
    EXPECT_EQ(IdleInventory::TotalMoney(), 10);
    EXPECT_EQ(ChefLevel(), 3);
    // The refused fourth call raises no event.
    EXPECT_EQ(upgrades.raised.size(), 3u);
    // A null character is refused even when the upgrade is free.
    EXPECT_FALSE(IdleInventory::UpgradeCharacterLevel(nullptr, 0, CharacterLevelUpgradeType::CollectCapacity, true));
}

}  // namespace
}  // namespace game_state_testing
