// The engine's store writes each changed file once a frame; a process killed while it saves
// still leaves every file whole, all from one frame, with every finished frame's saves in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/SaveSystem.h"
#include "tests/support/ReportingChild.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class WriteBehindTest : public ::testing::Test {
protected:
    SaveStore& store() { return SaveSystem::Store(); }
    // Whole-file writes from now on.
    int& CountWrites() {
        store().SetBeforeRenameHook([this] {
            ++_writes;
            return true;
        });
        return _writes;
    }
    SaveStore Disk() const { return SaveStore(_folder.path()); }

    testing::TempFolder _folder;
    Engine _engine{EngineSettings{_folder.path().string()}};
    int _writes = 0;
};

TEST_F(WriteBehindTest, AFrameOfSavesWritesEachFileOnceAtItsEnd) {
    int& writes = CountWrites();
    for (int i = 1; i <= 100; ++i) ASSERT_TRUE(store().Save("money", i, "V1_Inventory"));
    ASSERT_TRUE(store().Save("sound", false, "PersistData"));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(store().Load("money", "V1_Inventory", 0), 100);  // loads read the pending saves
    EXPECT_TRUE(store().FileExists("V1_Inventory"));
    EXPECT_EQ(store().GetFiles(), (std::vector<std::string>{"PersistData", "V1_Inventory"}));
    EXPECT_EQ(Disk().Load("money", "V1_Inventory", 0), 0);

    _engine.Step(0.02f);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(Disk().Load("money", "V1_Inventory", 0), 100);
    EXPECT_FALSE(Disk().Load("sound", "PersistData", true));
    _engine.Step(0.02f);
    EXPECT_EQ(writes, 2);  // nothing new, nothing written
}

TEST_F(WriteBehindTest, ScenesUnloadingAndShutdownWritePendingSaves) {
    // A level whose object saves as it goes away.
    _engine.scenes().registry().Register("Level", [](Scene) { GameObject::Create("Saver"); });
    _engine.scenes().registry().Register("Other", [](Scene) {});
    int& writes = CountWrites();
    SceneManager::LoadScene("Level");
    ASSERT_TRUE(store().Save("k", 1, "File"));
    ASSERT_TRUE(store().Flush("File"));  // a caller that needs the result now
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Disk().Load("k", "File", 0), 1);

    ASSERT_TRUE(store().Save("k", 2, "File"));
    SceneManager::LoadScene("Other");  // unloads Level outside any frame
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(Disk().Load("k", "File", 0), 2);

    ASSERT_TRUE(store().Save("k", 3, "File"));
    _engine.Shutdown();
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(Disk().Load("k", "File", 0), 3);
}

TEST_F(WriteBehindTest, AFailedWriteKeepsTheSaveAndIsTriedAgain) {
    ASSERT_TRUE(store().Save("money", 100, "V1_Inventory"));
    _engine.Step(0.02f);
    int attempts = 0;
    bool fail = true;
    store().SetBeforeRenameHook([&] {
        ++attempts;
        return !fail;
    });
    ASSERT_TRUE(store().Save("money", 200, "V1_Inventory"));
    LogCapture log;
    _engine.Step(0.02f);
    _engine.Step(0.02f);  // no new save: no new attempt, no new error line
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(log.Count("stopped before the rename", LogLevel::Error), 1);
    EXPECT_EQ(store().Load("money", "V1_Inventory", 0), 200);
    EXPECT_EQ(Disk().Load("money", "V1_Inventory", 0), 100);

    fail = false;
    EXPECT_TRUE(store().FlushAll());
    EXPECT_EQ(Disk().Load("money", "V1_Inventory", 0), 200);
}

TEST_F(WriteBehindTest, AFileChangedBehindTheStoreIsReadAgain) {
    ASSERT_TRUE(store().Save("k", 1, "File"));
    _engine.Step(0.02f);
    EXPECT_EQ(store().Load("k", "File", 0), 1);
    ASSERT_TRUE(Disk().Save("k", 5, "File"));
    EXPECT_EQ(store().Load("k", "File", 0), 5);
    ASSERT_TRUE(store().SaveRaw(R"({"k":{"__type":"int","value":7}})", "File"));
    EXPECT_EQ(store().Load("k", "File", 0), 7);
}

// The child saves a frame number under three keys in each of three files every frame and
// reports each finished frame on a pipe; the parent kills it after some frames.
[[noreturn]] void SaveFramesUntilKilled(const std::string& folder, int reportFd) {
    Engine engine{EngineSettings{folder}};
    SaveStore& store = SaveSystem::Store();
    for (int frame = 1; frame < 1000000; ++frame) {
        for (const char* file : {"V1_Inventory", "V1_Buildings", "PersistData"})
            for (const char* key : {"a", "b", "c"}) store.Save(key, frame, file);
        engine.Step(0.02f);
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) break;
    }
    ::_exit(0);
}

TEST(StoreKillTest, AKilledProcessLeavesWholeFilesWithEveryFinishedFrame) {
    for (int framesBeforeKill : {1, 2, 3, 5, 8, 13, 21}) {
        SCOPED_TRACE(framesBeforeKill);
        testing::TempFolder folder;
        testing::ReportingChild child([&](int fd) { SaveFramesUntilKilled(folder.path().string(), fd); });
        ASSERT_TRUE(child.started());
        int acknowledged = 0;
        for (int got = 0; acknowledged < framesBeforeKill;) {
            ASSERT_TRUE(child.Read(got));
            acknowledged = got;
        }
        child.Kill();

        LogCapture log;
        SaveStore restarted(folder.path());
        const int frame = restarted.Load("a", "V1_Inventory", 0);
        EXPECT_GE(frame, acknowledged);
        for (const char* file : {"V1_Inventory", "V1_Buildings", "PersistData"}) {
            SCOPED_TRACE(file);
            ASSERT_TRUE(TryParseJson(restarted.LoadRawString(file)).has_value());
            EXPECT_EQ(restarted.Load("a", file, 0), frame);  // the files of one frame, never a mix
            EXPECT_EQ(restarted.Load("b", file, 0), frame);
            EXPECT_EQ(restarted.Load("c", file, 0), frame);
        }
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace engine
