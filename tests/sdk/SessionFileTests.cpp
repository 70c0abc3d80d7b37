/*
 * Checks the session's id, start, end and duration, and the saving, reading and deleting of files
 * in the SDK's folder. Both fixture names stand for SdkTest, so each test has its own folder,
 * engine and captured log. Time is moved through the engine's clock, never waited for. The file
 * tests look at the real files through SdkFile, which first waits for background writes, so a path
 * must be fetched again after each save.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Clock.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/files/FileUtils.h"
#include "sdk/files/IdDatabase.h"
#include "sdk/state/VestrelCallbacks.h"
#include "tests/sdk/SdkFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::Clock;
using engine::LogLevel;
using engine::SystemTime;
using std::chrono::milliseconds;

namespace {

using SessionTest = SdkTest;
using FilesTest = SdkTest;

// The id is the clock's time in milliseconds at the first read. Taken again a second later it
// would be 1700000001000.
TEST_F(SessionTest, IdIsTakenAtFirstReadAndStays) {
    Clock::SetUtcNow(SystemTime(milliseconds(1700000000000)));
    auto& session = SessionUtils::Instance();
    EXPECT_EQ(session.SessionId(), 1700000000000);
    Clock::Advance(std::chrono::seconds(1));
    EXPECT_EQ(session.SessionId(), 1700000000000);
}

// A refused call only warns: it raises no callback and leaves the state alone, so a start still
// works after an end that came too early.
TEST_F(SessionTest, StartAndEndWarnWhenRepeatedAndRaiseOnce) {
    int started = 0, ended = 0;
    VestrelCallbacks::Add(CallbackType::OnSessionStarted, [&](const CallbackArgument&) { ++started; });
    VestrelCallbacks::Add(CallbackType::OnSessionEnded, [&](const CallbackArgument&) { ++ended; });
    auto& session = SessionUtils::Instance();
    session.EndSession();
    EXPECT_EQ(
        log.Count("[VestrelSDK]<Session> session cannot be ended because it's is not started yet!", LogLevel::Warning),
        1);
    EXPECT_EQ(ended, 0);
    session.StartSession();
    session.StartSession();
    EXPECT_EQ(log.Count("[VestrelSDK]<Session> session is already started!", LogLevel::Warning), 1);
    EXPECT_EQ(started, 1);
    session.EndSession();
    EXPECT_EQ(ended, 1);
}

TEST_F(SessionTest, DurationInWholeSeconds) {
    Clock::SetUtcNow(SystemTime(milliseconds(1700000000000)));
    auto& session = SessionUtils::Instance();
    EXPECT_EQ(session.GetDuration(), 0);  // never started: end <= start
    EXPECT_TRUE(log.Contains("session has not ended yet or end time is invalid."));
    session.StartSession();
    // 90900 ms is 90.9 seconds, and the expected 90 shows that the fraction is dropped, not
    // rounded up to 91.
    Clock::Advance(milliseconds(90900));
    EXPECT_EQ(session.GetDuration(), 90);
    session.EndSession();
    EXPECT_TRUE(log.Contains("session duration: 90 seconds"));
    // While the session runs the duration is measured up to now. Once it has ended it is fixed, so
    // 30 more seconds change nothing.
    Clock::Advance(std::chrono::seconds(30));
    EXPECT_EQ(session.GetDuration(), 90);
}

// The body makes nothing itself: the fixture's constructor already called OnAppLoad, which creates
// the folder.
TEST_F(FilesTest, LoadTimeStepMakesTheFolder) {
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "Vestrel"));
    EXPECT_TRUE(FileUtils::HasDataFolder());
}

TEST_F(FilesTest, SaveWritesCompactJsonAtomically) {
    ASSERT_TRUE(FileUtils::SaveToFile(FileType::VestrelId, IdDatabase{"v", "c"}));
    EXPECT_EQ(ReadText(SdkFile("VestrelId.json")), R"({"vestrelId":"v","clientId":"c"})");
    EXPECT_TRUE(log.Contains("Saved file " + SdkFile("VestrelId.json").string()));

    // A false from this hook makes the save fail before the new file replaces the old, so the old
    // content must survive whole.
    SdkState::Current().beforeRename = [] { return false; };
    EXPECT_NO_THROW(FileUtils::SaveToFile(FileType::VestrelId, IdDatabase{"new", "new"}));
    // SdkFile waits for the background write here, which is also why the failure is sure to be in
    // the log for the next check.
    EXPECT_EQ(ReadText(SdkFile("VestrelId.json")), R"({"vestrelId":"v","clientId":"c"})");
    EXPECT_TRUE(log.Contains("Could not save file"));
    // In the background a failed write shows up in the log. Written directly, the same failure
    // comes back as the return value.
    SdkState::Current().writeInBackground = false;
    EXPECT_FALSE(FileUtils::SaveToFile(FileType::VestrelId, IdDatabase{"new", "new"}));
}

TEST_F(FilesTest, ReadingMissingGivesNoneAndInvalidIsMovedAside) {
    EXPECT_FALSE(FileUtils::ReadFromFile<IdDatabase>(FileType::VestrelId).has_value());
    EXPECT_TRUE(log.Contains("Could not find file"));
    WriteText(SdkFile("VestrelId.json"), "{not json");
    EXPECT_FALSE(FileUtils::ReadFromFile<IdDatabase>(FileType::VestrelId).has_value());
    EXPECT_EQ(ReadText(SdkFile("VestrelId.json.corrupt")), "{not json");
    // A key that is absent reads as an empty string and an unknown key is ignored, so neither
    // makes the file invalid.
    WriteText(SdkFile("VestrelId.json"), R"({"clientId":"c","other":1})");
    auto read = FileUtils::ReadFromFile<IdDatabase>(FileType::VestrelId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clientId, "c");
    EXPECT_EQ(read->vestrelId, "");
}

TEST_F(FilesTest, DeleteFilesRemovesTheFolderAndWarnsWhenNone) {
    FileUtils::SaveText(FileType::OfflineSession, "1");
    FileUtils::DeleteFiles();
    EXPECT_FALSE(FileUtils::HasDataFolder());
    FileUtils::DeleteFiles();
    EXPECT_EQ(log.Count("No files were found to be deleted.", LogLevel::Warning), 1);
}

}  // namespace
