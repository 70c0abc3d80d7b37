// A saved wallet with one bad field, and numbers from files that would overflow.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonConvert.h"
#include "game/state/managers/AccountSettings.h"
#include "game/state/saved/BuildingPersistData.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/saved/LocalDateTime.h"

namespace game_state_testing {
namespace {

class HostileWalletTest : public WalletTest {
protected:
    // A wallet file with 500 money, a chef record and `edit` applied to the stored state.
    std::string WriteWallet(const std::function<void(engine::Json&)>& edit) {
        IdleState state = IdleState::CreateState(catalogue.currencies(), catalogue.characters());
        state.AddAmount(catalogue.money, 500);
        state.AddAmount(catalogue.diamond, 7);
        engine::Json file = engine::Json::object();
        file["V1_Inventory"] = {{"__type", "IdleState"}, {"value", state}};
        // Takes the stored state by reference before it is turned into text, so the damage is part
        // of both the file and the returned bytes.
        edit(file["V1_Inventory"]["value"]);
        const std::string bytes = file.dump();
        EXPECT_TRUE(store().SaveRaw(bytes, "V1_Inventory"));
        EXPECT_TRUE(store().Save("IdleFileVersion", 1, "FileMigration"));
        // The bytes must be on disk before a wallet is loaded from the same folder.
        store().Flush();
        return bytes;
    }
    // Binary mode keeps line endings as they are, so the result can be compared byte for byte. A
    // file that doesn't exist gives an empty string.
    static std::string ReadFileIn(const engine::testing::TempFolder& where, const std::string& name) {
        std::ifstream in(where.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(HostileWalletTest, OneBadFieldKeepsItsDefaultAndTheMoneyStays) {
    struct Case {
        const char* name;
        std::function<void(engine::Json&)> edit;
        // Path of the damaged member as the error message spells it, with dots between the levels.
        const char* field;
    };
    const Case cases[] = {
        {"text capacity", [](engine::Json& s) { s["characters"]["chef"]["collectCapacity"] = "ten"; },
         "characters.chef.collectCapacity"},
        {"float past float", [](engine::Json& s) { s["characters"]["chef"]["movementSpeed"] = 1e39; },
         "characters.chef.movementSpeed"},
        {"level past int",
         [](engine::Json& s) { s["characters"]["chef"]["upgrades"]["CollectCapacity"]["currentLevel"] = 1e300; },
         "characters.chef.upgrades.CollectCapacity.currentLevel"},
        {"amount not a number", [](engine::Json& s) { s["currencies"]["diamond"] = "lots"; }, "currencies.diamond"},
        {"record not an object", [](engine::Json& s) { s["characters"]["worker"] = 5; }, "characters.worker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so it is destroyed after it and the folder still exists
        // while the engine shuts down.
        engine::testing::TempFolder caseFolder;
        engine::Engine caseEngine{engine::EngineSettings{caseFolder.path().string()}};
        const std::string bytes = WriteWallet(c.edit);

        // Starts after the file is written and before it is loaded, so the counts cover the load
        // alone.
        engine::LogCapture log;
        MakeWallet();
        EXPECT_EQ(IdleInventory::TotalMoney(), 500);
        EXPECT_EQ(log.Count("file \"V1_Inventory\": 1 member does not read", engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(std::string("(\"") + c.field + ": ", engine::LogLevel::Error), 1);
        // With one error in total, the two texts above must stand in the same message: a load
        // reports its bad members together.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);

        // Earning money makes the wallet save over the damaged file. The original bytes must by
        // then be kept in the .corrupt copy, while the normal file holds 500 + 1 = 501.
        IdleInventory::EarnMoney(1);
        caseEngine.Step(0.02f);
        EXPECT_EQ(ReadFileIn(caseFolder, "V1_Inventory.corrupt"), bytes);
        // Uses a new store on the same folder, so the amount comes from disk and not from the
        // wallet in memory.
        IdleState reloaded = engine::SaveStore(caseFolder.path()).Load("V1_Inventory", "V1_Inventory", IdleState{});
        ASSERT_NE(reloaded.currencies.Find("money"), nullptr);
        EXPECT_EQ(*reloaded.currencies.Find("money"), 501);
    }
}

TEST_F(HostileWalletTest, AmountsPastIntReadAsTheEndOfTheRange) {
    // The three amounts lie past int on different sides: the first and the last, 2^64 - 1, end at
    // INT_MAX. The negative one ends up as 0 in the total, not as INT_MIN. These are warnings, not
    // errors.
    WriteWallet([](engine::Json& s) {
        s["currencies"]["money"] = 1e300;
        s["currencies"]["diamond"] = -3000000000LL;
        s["currencies"]["ticket"] = 18446744073709551615ULL;
    });
    engine::LogCapture log;
    MakeWallet();
    EXPECT_EQ(IdleInventory::TotalMoney(), INT_MAX);
    EXPECT_EQ(IdleInventory::TotalDiamond(), 0);
    EXPECT_EQ(IdleInventory::TotalTicket(), INT_MAX);
    EXPECT_EQ(log.Count("is past int", engine::LogLevel::Warning), 3);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    // Adding to a full amount has to stay at INT_MAX; a plain int addition would overflow here.
    IdleInventory::EarnMoney(5);
    EXPECT_EQ(IdleInventory::TotalMoney(), INT_MAX);
}

TEST(HostileNumbersTest, DatesPastTheClockAreRefused) {
    using Game::Scripts::LocalDateTime;
    // A signed 64-bit count of nanoseconds from 1970 reaches from shortly after midnight on
    // 1677-09-21 to late on 2262-04-11. Midnight on 1677-09-21 and on 2262-04-12 therefore both
    // fall just outside. The last text fails for another reason, its month 13.
    for (const char* text :
         {"2263-01-01T00:00:00.000000000", "2262-04-12T00:00:00.000000000", "9999-12-31T23:59:59.999999999",
          "1677-09-21T00:00:00.000000000", "-32767-01-01T00:00:00.000000000", "2026-13-01T00:00:00.000000000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LocalDateTime::Parse(text).has_value());
    }
    for (const char* text :
         {"2026-12-26T07:50:25.123456789", "2262-04-11T00:00:00.000000000", "1678-01-01T00:00:00.000000000"}) {
        SCOPED_TRACE(text);
        auto parsed = LocalDateTime::Parse(text);
        ASSERT_TRUE(parsed.has_value());
        // The text must come back unchanged, including the nine digits of the fraction.
        EXPECT_EQ(parsed->ToText(), text);
    }
}

TEST(HostileNumbersTest, PricesSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Cost::Fib(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(Cost::Fib(INT_MIN, 1), INT_MIN);
    EXPECT_EQ(Cost::Fib(5, INT_MAX), INT_MAX);
    // An ordinary result far from the limits, which the clamping must leave alone.
    EXPECT_EQ(Cost::Fib(3, 2), 9);
    Cost cost;
    // INT_MAX - (-1) and INT_MIN - 1 each miss the int range by one, so both remainders have to
    // stop at the limit. With 7 paid, the plain difference is returned.
    cost.amount = INT_MAX;
    cost.paidAmount = -1;
    cost.rewardAmount = INT_MIN;
    cost.paidRewardAmount = 1;
    EXPECT_EQ(cost.RemainingAmount(), INT_MAX);
    EXPECT_EQ(cost.RemainingRewardAmount(), INT_MIN);
    cost.paidAmount = 7;
    EXPECT_EQ(cost.RemainingAmount(), INT_MAX - 7);
}

TEST_F(HostileWalletTest, LevelsAtTheEndsOfIntStayInRange) {
    MakeWallet();
    Data::BuildingPersistData building;
    building.upgrades.push_back(std::make_shared<BuildingLevelUpgrade>());
    // One more level would overflow, so the upgrade must leave the number as it is. Levels this
    // far outside the one-entry table give null, and so does INT_MIN, where subtracting 1 to form
    // an index would itself overflow.
    building.currentLevel = INT_MAX;
    building.UpgradeLevel(nullptr);
    EXPECT_EQ(building.currentLevel, INT_MAX);
    EXPECT_EQ(building.CurrentUpgrade(), nullptr);
    building.currentLevel = INT_MIN;
    EXPECT_EQ(building.CurrentUpgrade(), nullptr);
    EXPECT_EQ(building.NextUpgrade(), nullptr);

    CharacterLevelUpgrade table;
    table.currentLevel = INT_MIN;
    EXPECT_EQ(table.CurrentUpgrade(), nullptr);
}

}  // namespace
}  // namespace game_state_testing

namespace game_state_testing {
namespace {

TEST(HostileAccountFile, DeepOrHugeFilesLeaveTheKeysEmpty) {
    // The first two texts never close their brackets. The third is well-formed JSON and is refused
    // for its depth alone.
    const std::string cases[] = {
        std::string(100000, '['),
        R"({"mediation":{"sdkKey":)" + std::string(100000, '{'),
        R"({"attribution":{"progressEventTokens":[)" + std::string(80, '[') + std::string(80, ']') + "]}}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        engine::testing::TempFolder folder;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the engine starts.
        std::ofstream(folder.path() / Game::Scripts::Managers::AccountSettings::kFileName, std::ios::binary) << text;
        // Declared before the engine, so it also catches an error logged while the engine is being
        // built.
        engine::LogCapture log;
        engine::Engine engine{engine::EngineSettings{folder.path().string()}};
        EXPECT_TRUE(Game::Scripts::Managers::AccountSettings::Current().mediationSdkKey.empty());
        EXPECT_TRUE(Game::Scripts::Managers::AccountSettings::Current().progressEventTokens.empty());
        // Current() is called twice above, yet one error is logged, so the bad file isn't reported
        // again on a later access.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace game_state_testing
