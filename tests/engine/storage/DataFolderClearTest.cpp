// A reset empties the data folder and nothing else: kept names stay, links go as links, and the
// store writes nothing more afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolderClear.h"
#include "engine/storage/SaveSystem.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, so a nested path such as "Vestrel/deep/queue" needs no
// setup. The stream is a temporary: it closes at the end of the statement, so the text is on disk
// before the code under test runs.
void Write(const fs::path& path, const std::string& text = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(DataFolderClear, EverythingGoesButTheKeptNamesAndNothingOutsideIsTouched) {
    testing::TempFolder data, outside;
    Write(data.path() / "SaveFile");
    Write(data.path() / "account.json");
    Write(data.path() / "reports" / "device.jsonl");
    Write(data.path() / "Vestrel" / "deep" / "queue");
    Write(outside.path() / "precious");
    // The link's target holds "precious", so a clear that walked through the link would delete
    // that file and the last check would catch it. The second link sits one level down because
    // nested entries are removed by recursion, where links need the same care.
    fs::create_directory_symlink(outside.path(), data.path() / "linkToOutside");
    fs::create_directory_symlink(outside.path(), data.path() / "Vestrel" / "nestedLink");

    EXPECT_TRUE(DataFolderClear::Clear(data.path(), {"account.json", "reports"}));

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data.path())) left.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"account.json", "reports"}));
    EXPECT_TRUE(fs::exists(data.path() / "reports" / "device.jsonl"));
    EXPECT_TRUE(fs::exists(outside.path() / "precious"));
}

TEST(DataFolderClear, RefusesAnEmptyPathTheRootAndAFile) {
    LogCapture log;
    testing::TempFolder data;
    Write(data.path() / "file");
    EXPECT_FALSE(DataFolderClear::Clear("", {}));
    EXPECT_FALSE(DataFolderClear::Clear("/", {}));
    EXPECT_FALSE(DataFolderClear::Clear(data.path() / "file", {}));
    EXPECT_TRUE(fs::exists(data.path() / "file"));
    // Three refused calls, one error line for each.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
}

TEST(DataFolderClear, ASealedStoreDropsPendingSavesAndWritesNothingMore) {
    testing::TempFolder data;
    LogCapture log;
    {
        // The inner block destroys the engine before the folder is checked, so a write made during
        // destruction would show up as well.
        Engine engine{EngineSettings{data.path().string()}};
        SaveStore& store = SaveSystem::Store();
        store.Save("old", 1);
        // The step commits "old" to disk, while "pending" is saved after it and is still in memory
        // when the folder is cleared. The test so covers both a file to delete and a save to drop.
        engine.Step(0.02f);
        store.Save("pending", 2, "Other");
        ASSERT_TRUE(DataFolderClear::Clear(data.path(), {}));
        store.Seal();
        EXPECT_FALSE(store.Save("later", 3));
        EXPECT_FALSE(store.SaveRaw("text", "Raw"));
        EXPECT_EQ(store.Load("later", 0), 3);  // still read back this run
        // A frame step and a shutdown both write pending saves in normal use, so both are run on
        // the sealed store.
        engine.Step(0.02f);
        engine.Shutdown();
    }
    EXPECT_TRUE(fs::is_empty(data.path()));
    // Several writes are refused above, yet the message is expected once.
    EXPECT_EQ(log.Count("the data folder was cleared this run"), 1);
}

}  // namespace
}  // namespace engine
