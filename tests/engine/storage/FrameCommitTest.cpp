// A frame's saves land together: whatever stops the process, a restart reads every file from the
// same frame, and a commit's record left behind is finished before anything is read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/SaveSystem.h"
#include "tests/support/ReportingChild.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Step = AtomicFileSet::Step;

const std::vector<std::string> kFiles{"V1_Inventory", "V1_Buildings", "PersistData"};

// The frame number under three keys in each file, as the game saves the wallet and a building.
void SaveFrame(SaveStore& store, int frame) {
    for (const auto& file : kFiles)
        for (const char* key : {"a", "b", "c"}) store.Save(key, frame, file);
}

std::vector<std::string> LeftOver(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name == AtomicFileSet::kRecordName || entry.path().extension() == ".tmp") names.push_back(name);
    }
    return names;
}

// What a start on the folder reads: the one frame every file holds (0 before the first), or -1
// when they differ or a file is not whole.
int FrameOnDisk(const std::filesystem::path& folder) {
    SaveStore store(folder);
    if (store.GetFiles().empty()) return 0;
    int frame = store.Load("a", kFiles[0], 0);
    for (const auto& file : kFiles) {
        if (!store.FileExists(file) || !TryParseJson(store.LoadRawString(file))) return -1;
        for (const char* key : {"a", "b", "c"})
            if (store.Load(key, file, 0) != frame) return -1;
    }
    return frame;
}

// The same, on a copy of the folder, so the store under test keeps its own folder as it is.
int FrameOnDiskOfCopy(const std::filesystem::path& folder) {
    testing::TempFolder copy;
    std::filesystem::copy(folder, copy.path(), std::filesystem::copy_options::recursive);
    return FrameOnDisk(copy.path());
}

struct StepTaken {
    Step step;
    std::string file;
    bool operator==(const StepTaken&) const = default;
};

TEST(FrameCommitTest, SeveralFilesGoThroughTheRecordOneFileGoesAlone) {
    testing::TempFolder folder;
    Engine engine{EngineSettings{folder.path().string()}};
    SaveStore& store = SaveSystem::Store();
    std::vector<StepTaken> steps;
    store.SetCommitStepHook([&](Step step, std::string_view file) {
        steps.push_back({step, std::string(file)});
        return true;
    });
    SaveFrame(store, 1);
    engine.Step(0.02f);
    EXPECT_EQ(steps, (std::vector<StepTaken>{{Step::WriteTemporary, "PersistData"},
                                             {Step::WriteTemporary, "V1_Buildings"},
                                             {Step::WriteTemporary, "V1_Inventory"},
                                             {Step::WriteRecord, ""},
                                             {Step::Rename, "PersistData"},
                                             {Step::Rename, "V1_Buildings"},
                                             {Step::Rename, "V1_Inventory"},
                                             {Step::RemoveRecord, ""}}));

    // The frame that saves one file pays for that file only; so does a flush of one file.
    for (const char* file : {"V1_Inventory", "PersistData"}) {
        SCOPED_TRACE(file);
        steps.clear();
        store.Save("a", 2, file);
        if (file == kFiles[0]) {
            engine.Step(0.02f);
        } else {
            store.Save("a", 2, "V1_Buildings");
            ASSERT_TRUE(store.Flush(file));
            EXPECT_TRUE(store.HasPendingWrites());
            store.Discard("V1_Buildings");
        }
        EXPECT_EQ(steps, (std::vector<StepTaken>{{Step::WriteTemporary, file}, {Step::Rename, file}}));
        EXPECT_EQ(SaveStore(folder.path()).Load("a", file, 0), 2);
    }
    EXPECT_TRUE(LeftOver(folder.path()).empty());
}

// The steps of a commit of the three files, and what a start reads when the process stops just
// before step k: the old frame until the record is on disk, the new one from then on.
constexpr int kSteps = 8;
constexpr int kFirstRename = 5;

TEST(FrameCommitTest, AProcessKilledAtAnyStepOfTheCommitLeavesOneFrame) {
    for (int k = 1; k <= kSteps + 1; ++k) {
        SCOPED_TRACE(k);
        testing::TempFolder folder;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Engine engine{EngineSettings{folder.path().string()}};
            SaveFrame(SaveSystem::Store(), 1);
            engine.Step(0.02f);
            int n = 0;
            SaveSystem::Store().SetCommitStepHook([&](Step, std::string_view) {
                if (++n == k) ::_exit(0);
                return true;
            });
            SaveFrame(SaveSystem::Store(), 2);
            engine.Step(0.02f);
            ::_exit(n == kSteps ? 0 : 1);  // nothing past the last step
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        LogCapture log;
        EXPECT_EQ(FrameOnDisk(folder.path()), k < kFirstRename ? 1 : 2);
        EXPECT_EQ(log.Count("finished the commit a stopped process left"), k >= kFirstRename && k <= kSteps ? 1 : 0);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        for (const auto& name : LeftOver(folder.path())) EXPECT_NE(name, AtomicFileSet::kRecordName);
        EXPECT_EQ(SaveStore(folder.path()).GetFiles(),
                  (std::vector<std::string>{"PersistData", "V1_Buildings", "V1_Inventory"}));
    }
}

TEST(FrameCommitTest, AStepThatFailsKeepsTheFrameInMemoryAndTheRetryLandsIt) {
    for (int k = 1; k <= kSteps; ++k) {
        SCOPED_TRACE(k);
        testing::TempFolder folder;
        Engine engine{EngineSettings{folder.path().string()}};
        SaveStore& store = SaveSystem::Store();
        SaveFrame(store, 1);
        engine.Step(0.02f);
        int n = 0;
        store.SetCommitStepHook([&](Step, std::string_view) { return ++n != k; });
        SaveFrame(store, 2);
        LogCapture log;
        EXPECT_EQ(store.Flush(), k == kSteps);  // only the record's removal fails after every file landed
        EXPECT_EQ(log.Count("was stopped", LogLevel::Error), 1);
        for (const auto& file : kFiles) EXPECT_EQ(store.Load("b", file, 0), 2);
        EXPECT_EQ(FrameOnDiskOfCopy(folder.path()), k < kFirstRename ? 1 : 2);
        if (k < kFirstRename) {
            EXPECT_TRUE(LeftOver(folder.path()).empty());
        }

        // The next frame that saves anything carries the failed files with it; so does shutdown,
        // which also finishes a commit whose record is still there.
        const bool shutdown = k % 2 == 0;
        if (shutdown) {
            engine.Shutdown();
        } else {
            store.Save("other", true, "Flags");
            engine.Step(0.02f);
            EXPECT_FALSE(store.HasPendingWrites());
        }
        EXPECT_TRUE(LeftOver(folder.path()).empty());
        EXPECT_EQ(FrameOnDisk(folder.path()), 2);
        EXPECT_EQ(SaveStore(folder.path()).Load("other", "Flags", false), !shutdown);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
}

TEST(FrameCommitTest, FilesThatFailedTogetherAreWrittenTogether) {
    testing::TempFolder folder;
    Engine engine{EngineSettings{folder.path().string()}};
    SaveStore& store = SaveSystem::Store();
    SaveFrame(store, 1);
    engine.Step(0.02f);
    int writes = 0;
    bool fail = true;
    store.SetBeforeRenameHook([&] { return ++writes != 2 || !fail; });
    SaveFrame(store, 2);  // money leaves the wallet and reaches the building
    {
        LogCapture log;
        engine.Step(0.02f);
        engine.Step(0.02f);  // nothing new: not tried again, no new error line
        EXPECT_EQ(log.Count("stopped before the rename", LogLevel::Error), 1);
    }
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(FrameOnDisk(folder.path()), 1);

    fail = false;
    store.Save("a", 3, "V1_Buildings");
    store.Save("b", 3, "V1_Buildings");
    store.Save("c", 3, "V1_Buildings");
    engine.Step(0.02f);
    SaveStore disk(folder.path());
    EXPECT_EQ(disk.Load("a", "V1_Inventory", 0), 2);
    EXPECT_EQ(disk.Load("a", "PersistData", 0), 2);
    EXPECT_EQ(disk.Load("a", "V1_Buildings", 0), 3);
}

TEST(FrameCommitTest, AFileThatCannotBeWrittenDoesNotHoldTheOthersBack) {
    testing::TempFolder folder;
    Engine engine{EngineSettings{folder.path().string()}};
    SaveStore& store = SaveSystem::Store();
    LogCapture log;
    store.Save("name", std::string("caf\xC3"), "Profile");  // cut inside a UTF-8 sequence
    for (int frame = 1; frame <= 3; ++frame) {
        SaveFrame(store, frame);
        engine.Step(0.02f);
    }
    EXPECT_EQ(FrameOnDisk(folder.path()), 3);
    EXPECT_FALSE(SaveStore(folder.path()).FileExists("Profile"));
    EXPECT_EQ(store.Load("name", "Profile", std::string()), "caf\xC3");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

// The child saves the three files every frame, reports each finished frame (its number) and
// each step of a commit (-1) on the pipe; the parent kills it a seeded number of steps in.
[[noreturn]] void CommitFramesUntilKilled(const std::string& folder, int reportFd) {
    Engine engine{EngineSettings{folder}};
    SaveStore& store = SaveSystem::Store();
    store.SetCommitStepHook([reportFd](Step, std::string_view) {
        const int step = -1;
        return ::write(reportFd, &step, sizeof step) == sizeof step;
    });
    for (int frame = 1; frame < 1000000; ++frame) {
        SaveFrame(store, frame);
        engine.Step(0.02f);
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) break;
    }
    ::_exit(0);
}

TEST(FrameCommitTest, KillsAtRandomMomentsLeaveEveryFileFromTheSameFrame) {
    std::mt19937 random(60);
    std::uniform_int_distribution<int> stepsBeforeKill(1, 5 * kSteps);
    for (int run = 0; run < 40; ++run) {
        const int steps = stepsBeforeKill(random);
        SCOPED_TRACE(steps);
        testing::TempFolder folder;
        testing::ReportingChild child([&](int fd) { CommitFramesUntilKilled(folder.path().string(), fd); });
        ASSERT_TRUE(child.started());
        int acknowledged = 0;
        for (int seen = 0, got = 0; seen < steps;) {
            ASSERT_TRUE(child.Read(got));
            if (got < 0)
                ++seen;
            else
                acknowledged = got;
        }
        child.Kill();

        LogCapture log;
        const int frame = FrameOnDisk(folder.path());
        EXPECT_GE(frame, acknowledged);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

// Folders as a stopped process leaves them: old files, new temporaries, and a record or not.
struct Leftover {
    const char* name;
    const char* record;  // nullptr for none
    bool bRenamedAlready;
    int expectedA, expectedB;
    const char* logged;
};

TEST(FrameCommitTest, AStartFinishesARecordAndIgnoresWhatNoRecordNames) {
    const Leftover cases[] = {
        {"record and both temporaries", R"({"renames":["A","B"]})", false, 2, 2, "finished the commit"},
        {"record, one rename done", R"({"renames":["A","B"]})", true, 2, 2, "finished the commit"},
        {"record cut short", R"({"renames":["A","B")", false, 1, 1, "is incomplete"},
        {"temporaries without a record", nullptr, false, 1, 1, nullptr},
        {"record naming a path out of the folder", R"({"renames":["../Outside","A"]})", false, 2, 1,
         "which is not a file of the folder"},
    };
    for (const Leftover& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder base;
        const auto folder = base.path() / "store";
        {
            SaveStore old(folder);
            ASSERT_TRUE(old.Save("k", 1, "A"));
            ASSERT_TRUE(old.Save("k", 1, "B"));
            SaveStore fresh(base.path() / "fresh");
            ASSERT_TRUE(fresh.Save("k", 2, "A"));
            ASSERT_TRUE(fresh.Save("k", 2, "B"));
            std::filesystem::copy_file(base.path() / "fresh" / "A", folder / "A.tmp");
            std::filesystem::copy_file(base.path() / "fresh" / "B", c.bRenamedAlready ? folder / "B" : folder / "B.tmp",
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::copy_file(base.path() / "fresh" / "A", base.path() / "Outside.tmp");
        }
        if (c.record) std::ofstream(folder / std::string(AtomicFileSet::kRecordName)) << c.record;

        LogCapture log;
        SaveStore store(folder);
        EXPECT_EQ(store.Load("k", "A", 0), c.expectedA);
        EXPECT_EQ(store.Load("k", "B", 0), c.expectedB);
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1);
        }
        EXPECT_FALSE(std::filesystem::exists(folder / std::string(AtomicFileSet::kRecordName)));
        EXPECT_TRUE(std::filesystem::exists(base.path() / "Outside.tmp"));
        EXPECT_FALSE(std::filesystem::exists(base.path() / "Outside"));
        EXPECT_EQ(store.GetFiles(), (std::vector<std::string>{"A", "B"}));
    }
}

}  // namespace
}  // namespace engine
