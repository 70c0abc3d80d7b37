/*
 * Runs IdleFileMigration::CheckMigration over save files on disk and checks the outcome: V0_ files
 * become V1_ files, a version stamp is written to FileMigration, and a key event reports success
 * or failure. One group of tests calls it on the fixture's store within a single process. Another
 * builds a new engine for each start over the same folder, breaks a start at each write in turn
 * and compares what the next start leaves with an undisturbed run. Old files and hooks have to be
 * in place before CheckMigration, because it does its work within that call.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "game/state/saved/IdleFileMigration.h"

namespace game_state_testing {
namespace {

class MigrationTest : public StateTest {
protected:
    // Keys in the order the hook received them. The list carries over from one CheckMigration call
    // to the next, so a test that judges a second run on its own must clear it first.
    std::vector<std::string> keyEvents;

    void SetUp() override {
        // The view is copied into a string, so the list does not depend on the sender's buffer
        // after the call.
        hooks().sendKeyEvent = [this](std::string_view key) { keyEvents.emplace_back(key); };
    }

    // A file whose record key is its own name, as the old versions wrote them.
    void WriteOld(const std::string& name, int value) { ASSERT_TRUE(store().Save(name, value, name)); }
    // The fallback -99 is none of the versions used here (0, 1, 2), so a missing stamp fails a
    // comparison instead of passing for a version.
    int Stamp() { return store().Load<int>("IdleFileVersion", "FileMigration", -99); }
    bool HasStamp() { return store().KeyExists("IdleFileVersion", "FileMigration"); }
};

TEST_F(MigrationTest, FreshInstallStampsOneWithoutAnEvent) {
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(Stamp(), 1);
    // The second call finds the stamp of the first and must neither change it nor send an event.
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
    // The loads above prove that the new record key exists. This search of the raw text proves
    // that the old key was not left beside it, since the key inside the file has to change along
    // with the file name.
    EXPECT_EQ(store().LoadRawString("V1_Inventory").find("V0_"), std::string::npos);
    EXPECT_FALSE(store().FileExists("V0_Inventory"));
    EXPECT_FALSE(store().FileExists("V0_Buildings"));
    // There was no V0_Offers, so no file may appear under its new name.
    EXPECT_FALSE(store().FileExists("V1_Offers"));
    EXPECT_EQ(Stamp(), 1);
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_success"});
    EXPECT_EQ(log.Count("**MIGRATION** copying from V0_Inventory to V1_Inventory"), 1);
    EXPECT_EQ(log.Count("**MIGRATION** removing V0_Inventory"), 1);
    EXPECT_EQ(log.Count("**MIGRATION** File version migrating from: 0 to: 1"), 1);
}

// A name without digits parses to -1, as ParseVersionNumberTest shows, so the file keeps its name.
// The run still counts as a success: it stamps 1 and sends the event, unlike a fresh install,
// which stamps without one.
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
    // Counting begins after the two setup saves, so the zero below speaks for CheckMigration
    // alone. The reference matters, as a plain copy of the counter would stay at its first value.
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
    // An explicit 0 lets the test tell a stamp that was kept from one that was never written.
    ASSERT_TRUE(store().Save("IdleFileVersion", 0, "FileMigration"));
    WriteOld("V0_Inventory", 120);
    WriteOld("V0_Buildings", 7);
    int writes = 0;
    // Returning false cancels a write. Write 1, the inventory, gets through; write 2, the
    // buildings, makes ++writes equal 2 and is refused.
    store().SetBeforeRenameHook([&] { return ++writes != 2; });  // the second copy fails
    {
        engine::LogCapture log;
        IdleFileMigration::CheckMigration();
    }
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_fail"});
    EXPECT_EQ(Stamp(), 0);
    // The copy made before the failure stays in place, so the next start meets a half-moved
    // folder: inventory under its new name, buildings under the old one.
    EXPECT_EQ(store().Load<int>("V1_Inventory", "V1_Inventory", 0), 120);
    EXPECT_TRUE(store().FileExists("V0_Buildings"));

    store().SetBeforeRenameHook({});
    // Drops the failure event, so the comparison below sees what the second run sent and nothing
    // else.
    keyEvents.clear();
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_success"});
    EXPECT_EQ(Stamp(), 1);
    EXPECT_EQ(store().Load<int>("V1_Inventory", "V1_Inventory", 0), 120);
    EXPECT_EQ(store().Load<int>("V1_Buildings", "V1_Buildings", 0), 7);
    EXPECT_FALSE(store().FileExists("V0_Buildings"));
}

// The first run of digits decides: "V3_Inventory7" gives 3, neither 7 nor 37. A name without
// digits and a number too large for an int, such as 99999999999, both give -1.
TEST(ParseVersionNumberTest, FirstRunOfDigits) {
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V12_Inventory"), 12);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V0_Inventory"), 0);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("Inventory"), -1);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V3_Inventory7"), 3);
    EXPECT_EQ(IdleFileMigration::ParseVersionNumber("V99999999999_Inventory"), -1);
}

}  // namespace
}  // namespace game_state_testing

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/JsonConvert.h"

namespace game_state_testing {
namespace {

// Old files as a previous version left them (no stamp), and what a start after them reads.
class MigrationRestartTest : public ::testing::Test {
protected:
    // The buildings file holds two records, "oven" and "mixer", whose keys differ from the file
    // name, so the migration has to carry such keys over as well. A failed ASSERT leaves this
    // function but not the test that called it.
    static void WriteOldFiles(const std::filesystem::path& folder) {
        engine::SaveStore old(folder);
        TestCatalogue catalogue;
        IdleState wallet;
        wallet.AddAmount(catalogue.money, 250);
        ASSERT_TRUE(old.Save("V0_Inventory", wallet, "V0_Inventory"));
        ASSERT_TRUE(old.Save("oven", 3, "V0_Buildings"));
        ASSERT_TRUE(old.Save("mixer", 1, "V0_Buildings"));
        ASSERT_TRUE(old.Save("V0_Offers", std::string("gold pizza"), "V0_Offers"));
    }
    // What a start reads once the migration has run: the new files, parsed, and the stamp.
    static std::vector<engine::Json> Read(const std::filesystem::path& folder) {
        // A new store sees what reached the folder, not what an earlier start still held in
        // memory. In the result, entries 0 to 2 are the new files, 3 is the stamp and 4 to 6 tell
        // whether each old file is still there.
        engine::SaveStore store(folder);
        std::vector<engine::Json> read;
        // An absent file reads as "missing" and an unparsable one as null, so the two cannot be
        // mistaken for each other in a comparison.
        for (const char* file : {"V1_Inventory", "V1_Buildings", "V1_Offers"})
            read.push_back(store.FileExists(file) ? engine::TryParseJson(store.LoadRawString(file)).value_or(nullptr)
                                                  : engine::Json("missing"));
        read.push_back(store.Load("IdleFileVersion", "FileMigration", -1));
        for (const char* file : {"V0_Inventory", "V0_Buildings", "V0_Offers"}) read.push_back(store.FileExists(file));
        return read;
    }
    // One start on the folder: the migration as the wallet runs it; `hook` sees every write.
    static void Start(const std::filesystem::path& folder, engine::AtomicFile::BeforeRename hook = {}) {
        engine::Engine engine{engine::EngineSettings{folder.string()}};
        // Set after the engine is built and before the migration, so the hook sees the copies from
        // the first one on.
        engine::SaveSystem::Store().SetBeforeRenameHook(std::move(hook));
        IdleFileMigration::CheckMigration();
        engine.Step(0.02f);
    }
};

// An undisturbed run supplies the expected result and the number of writes. Each write k is then
// broken twice, once by refusing it and once by ending the process there. With k = 2, one write is
// complete and the second is not, and the next start has to end with the same files and stamp as
// the undisturbed run.
TEST_F(MigrationRestartTest, AStartStoppedAtAnyWriteIsFinishedByTheNext) {
    engine::testing::TempFolder reference;
    WriteOldFiles(reference.path());
    int writes = 0;
    // This condition holds for every write, so the hook counts without refusing anything.
    Start(reference.path(), [&] { return ++writes > 0; });
    const std::vector<engine::Json> expected = Read(reference.path());
    ASSERT_EQ(expected[3], 1);
    // With a count of zero the loop below would have no rounds and the test would pass without
    // checking a single interruption.
    ASSERT_GE(writes, 4);  // three copies and the stamp

    for (int k = 1; k <= writes; ++k) {
        SCOPED_TRACE(k);
        {
            SCOPED_TRACE("write k fails");
            engine::testing::TempFolder folder;
            WriteOldFiles(folder.path());
            engine::LogCapture log;
            int n = 0;
            Start(folder.path(), [&] { return ++n != k; });
            // No hook is passed this time, so nothing holds back the second start.
            Start(folder.path());
            EXPECT_EQ(Read(folder.path()), expected);
        }
        {
            SCOPED_TRACE("killed at write k");
            engine::testing::TempFolder folder;
            WriteOldFiles(folder.path());
            // The child works on its own copy of the memory but on the same folder on disk, so its
            // files are all that the parent sees of it.
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The child leaves through _exit on both paths. That runs no destructors of the
            // objects above and keeps it from going on with the rest of the test as a second
            // process.
            if (child == 0) {
                int n = 0;
                Start(folder.path(), [&] {
                    if (++n == k) ::_exit(0);  // the temporary file is written, the rename never comes
                    return true;
                });
                ::_exit(0);
            }
            // Waits for the child to end, so that two processes do not work on the folder at once.
            int status = 0;
            ::waitpid(child, &status, 0);
            engine::LogCapture log;
            Start(folder.path());
            EXPECT_EQ(Read(folder.path()), expected);
        }
    }
}

TEST_F(MigrationTest, AnOldFileThatCannotBeReadFailsTheMigration) {
    WriteOld("V0_Inventory", 120);
    // Puts the inventory file on disk before the migration looks at the folder.
    store().Flush();
    // Listed as a plain file, but every read of it fails.
    std::filesystem::create_symlink("/proc/self/mem", folder.path() / "V0_Buildings");
    engine::LogCapture log;
    IdleFileMigration::CheckMigration();
    EXPECT_EQ(keyEvents, std::vector<std::string>{"file_version_migration_fail"});
    EXPECT_FALSE(HasStamp());
    // The readable file keeps its old name too, although its neighbour is the one that failed.
    // With no stamp written, a later start can try both again.
    EXPECT_TRUE(store().FileExists("V0_Inventory"));
    EXPECT_FALSE(store().FileExists("V1_Buildings"));
    EXPECT_EQ(log.Count("could not read V0_Buildings", engine::LogLevel::Error), 1);
}

// The success handler throws after the files have moved. The exception turns into a failure event
// and one logged error, yet the wallet still loads 250 and the splash gets a single report.
TEST_F(WalletTest, AThrowingSuccessEventStillLoadsTheWalletAndReportsOnce) {
    TestCatalogue old;
    IdleState saved;
    saved.AddAmount(old.money, 250);
    ASSERT_TRUE(store().Save("V0_Inventory", saved, "V0_Inventory"));
    hooks().sendKeyEvent = [this](std::string_view key) {
        // Recorded before the throw, so the journal shows the success event ahead of the failure
        // event that follows it.
        journal.emplace_back(key);
        if (key == "file_version_migration_success") throw std::runtime_error("analytics is down");
    };
    engine::LogCapture log;
    MakeWallet();
    EXPECT_EQ(journal, (std::vector<std::string>{"file_version_migration_success", "file_version_migration_fail",
                                                 "report money=250"}));
    EXPECT_EQ(IdleInventory::TotalMoney(), 250);
    EXPECT_EQ(splash->reports, 1);
    EXPECT_EQ(log.Count("analytics is down", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game_state_testing
