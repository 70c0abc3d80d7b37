#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/state/saved/IdleFileMigration.h"
#include "StateTestSupport.h"

namespace game_state_testing {
namespace {

class MigrationTest : public StateTest {
protected:
    std::vector<std::string> keyEvents;

    void SetUp() override {
        hooks().sendKeyEvent = [this](std::string_view key) { keyEvents.emplace_back(key); };
    }

    // A file whose record key is its own name, as the old versions wrote them.
    void WriteOld(const std::string& name, int value) { ASSERT_TRUE(store().Save(name, value, name)); }
    int Stamp() { return store().Load<int>("IdleFileVersion", "FileMigration", -99); }
    bool HasStamp() { return store().KeyExists("IdleFileVersion", "FileMigration"); }
};

TEST_F(MigrationTest, FreshInstallStampsOneWithoutAnEvent) {
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(Stamp(), 1);
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(Stamp(), 1);
    EXPECT_TRUE(keyEvents.empty());
}

TEST_F(MigrationTest, VersionZeroFilesMoveToVersionOneNames) {
    WriteOld("V0_Inventory", 120);
    WriteOld("V0_Buildings", 7);
    engine::LogCapture log;
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(store().Load<int>("V1_Inventory", "V1_Inventory", 0), 120);
    EXPECT_EQ(store().Load<int>("V1_Buildings", "V1_Buildings", 0), 7);
    EXPECT_EQ(store().LoadRawString("V1_Inventory").find("V0_"), std::string::npos);
    EXPECT_FALSE(store().FileExists("V0_Inventory"));
    EXPECT_FALSE(store().FileExists("V0_Buildings"));
    EXPECT_FALSE(store().FileExists("V1_Offers"));
    EXPECT_EQ(Stamp(), 1);
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_success"});
    EXPECT_EQ(log.Count("**MIGRATION** copying from V0_Inventory to V1_Inventory"), 1);
    EXPECT_EQ(log.Count("**MIGRATION** removing V0_Inventory"), 1);
    EXPECT_EQ(log.Count("**MIGRATION** File version migrating from: 0 to: 1"), 1);
}

TEST_F(MigrationTest, InventoryWithoutDigitsMigratesNothing) {
    WriteOld("Inventory", 5);
    IdleFileMigration::CheckMigration();
    EXPECT_TRUE(store().FileExists("Inventory"));
    EXPECT_FALSE(store().FileExists("V1_Inventory"));
    EXPECT_EQ(Stamp(), 1);
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_success"});
}

TEST_F(MigrationTest, NewerStampIsLeftAlone) {
    ASSERT_TRUE(store().Save("IdleFileVersion", 2, "FileMigration"));
    WriteOld("V0_Inventory", 1);
    auto& writes = CountWrites();
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(Stamp(), 2);
    EXPECT_TRUE(store().FileExists("V0_Inventory"));
    EXPECT_TRUE(keyEvents.empty());
}

TEST_F(MigrationTest, CurrentStampOnlyLogs) {
    ASSERT_TRUE(store().Save("IdleFileVersion", 1, "FileMigration"));
    auto& writes = CountWrites();
    engine::LogCapture log;
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(log.Count("**MIGRATION** File version identical from: 1 to: 1"), 1);
}

TEST_F(MigrationTest, FailedCopyKeepsTheOldStampAndTheNextStartCompletes) {
    ASSERT_TRUE(store().Save("IdleFileVersion", 0, "FileMigration"));
    WriteOld("V0_Inventory", 120);
    WriteOld("V0_Buildings", 7);
    int writes = 0;
    store().SetBeforeRenameHook([&] { return ++writes != 2; });  // the second copy fails
    {
        engine::LogCapture log;
        IdleFileMigration::CheckMigration();
    }
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_fail"});
    EXPECT_EQ(Stamp(), 0);
    EXPECT_EQ(store().Load<int>("V1_Inventory", "V1_Inventory", 0), 120);
    EXPECT_TRUE(store().FileExists("V0_Buildings"));

    store().SetBeforeRenameHook({});
    keyEvents.clear();
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_success"});
    EXPECT_EQ(Stamp(), 1);
    EXPECT_EQ(store().Load<int>("V1_Inventory", "V1_Inventory", 0), 120);
    EXPECT_EQ(store().Load<int>("V1_Buildings", "V1_Buildings", 0), 7);
    EXPECT_FALSE(store().FileExists("V0_Buildings"));
}

TEST(ParseVersionNumberTest, FirstRunOfDigits) {
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V12_Inventory"), 12);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V0_Inventory"), 0);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("Inventory"), -1);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V3_Inventory7"), 3);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V99999999999_Inventory"), -1);
}

}  // namespace
}  // namespace game_state_testing
