// A disk that takes its time: the SDK's writes (the end of start-up's id and answer files, the
// queue file at a focus loss) wait on it, the frames do not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "sdk/Vestrel.h"
#include "sdk/files/IdDatabase.h"
#include "sdk/state/SdkState.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::testing::LoopbackHttpServer;

namespace {

// Each write stops before its rename until the test opens the gate (ten seconds at most, so a
// frame that waits on the disk fails the test instead of hanging it).
struct SlowDisk {
    std::mutex mutex;
    std::condition_variable opened;
    std::condition_variable arrived;
    bool open = false;
    std::atomic<int> waiting{0};
    std::atomic<int> passed{0};

    engine::AtomicFile::BeforeRename Hook() {
        return [this] {
            std::unique_lock lock(mutex);
            ++waiting;
            arrived.notify_all();
            opened.wait_for(lock, std::chrono::seconds(10), [&] { return open; });
            ++passed;
            return true;
        };
    }
    // Until the background writer has reached the gate (ten seconds at most): frames that run
    // faster than its thread starts must not be taken for a write that never came.
    bool WaitForWriter() {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(10), [&] { return waiting.load() >= 1; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

using SlowDiskTest = WireTest;

TEST_F(SlowDiskTest, FramesGoOnWhileTheSdkFilesAreWritten) {
    SlowDisk disk;
    server.SetDefault(
        LoopbackHttpServer::Status(200, R"({"vestrelId":"srv-9","settings":{"isEventCollectionEnabled":true}})"));
    EndRun();
    NewEngine(true, false);
    SdkState::Current().beforeRename = disk.Hook();
    Vestrel::Initialize();
    core = VestrelCore::Instance();
    ASSERT_TRUE(FrameUntil([&] { return core->isReady; }));
    engine->SetApplicationFocus(false);
    Frame(30);
    EXPECT_TRUE(disk.WaitForWriter());
    Frame(30);
    EXPECT_EQ(disk.passed.load(), 0);  // every frame so far ran while the disk held the first write
    // What is being written reads as written.
    EXPECT_EQ(FileUtils::ReadFromFile<IdDatabase>(FileType::VestrelId)->vestrelId, "srv-9");
    EXPECT_TRUE(FileUtils::IsFileExists(FileType::VestrelDataQueue));

    disk.Open();
    // The shutdown waits for the writer, so the files are on disk afterwards, and no write reaches
    // the gate once it has gone out of scope.
    EndRun();
    EXPECT_EQ(engine::Json::parse(ReadText(SdkFile("VestrelId.json")))["vestrelId"], "srv-9");
    EXPECT_EQ(engine::Json::parse(ReadText(SdkFile("OpenResponseCacheFile.json")))["vestrelId"], "srv-9");
    EXPECT_TRUE(std::filesystem::exists(SdkFile("VestrelDataQueue.json")));
}

}  // namespace
