// Files and answers from outside: nested past the reader's depth, not JSON, or of the wrong shape.
// Each is refused with one error line; a file is moved aside as NAME.corrupt and the run goes on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sdk/api/VestrelAPI.h"
#include "sdk/data/OpenResponse.h"
#include "sdk/data/QueueData.h"
#include "sdk/files/IdDatabase.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::LogLevel;
using engine::testing::LoopbackHttpServer;

namespace {

using HostileTest = WireTest;

// Deep(2) gives "[[]]". The brackets balance, so the text is valid JSON and only its depth can get
// it refused.
std::string Deep(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The name only labels a failing check; the bytes are what is written to the file.
struct Hostile {
    const char* name;
    std::string bytes;
};

std::vector<Hostile> HostileTexts() {
    // The texts fail in different ways: two by depth, one cut off in the middle of a word, one
    // that parses but has the wrong type under each key, and one with the bytes FF FE, which can't
    // occur in UTF-8.
    return {{"deep", Deep(300000)},
            {"deep object", std::string(100000, '{')},
            {"not json", "{\"queue\": [tru"},
            {"wrong shape", R"({"queue": 5, "vestrelId": [], "settings": "x"})"},
            {"not utf-8", "{\"vestrelId\":\"\xff\xfe\"}"}};
}

// The type and the file name must mean the same file: the read goes by type, while the writing and
// the checks go by name.
template <typename T>
void ExpectRefused(HostileTest& t, FileType type, const char* file) {
    for (const auto& hostile : HostileTexts()) {
        SCOPED_TRACE(std::string(file) + ": " + hostile.name);
        // A copy left by the previous text would otherwise satisfy the check on the moved file.
        std::filesystem::remove(t.SdkFile((std::string(file) + ".corrupt").c_str()));
        WriteText(t.SdkFile(file), hostile.bytes);
        // Cleared for each text, so the count of one below belongs to this read alone.
        t.log.Clear();
        std::optional<T> read = FileUtils::ReadFromFile<T>(type);
        // A lenient read leaves the file where it is, and the next round overwrites it.
        if (read) continue;  // a shape the record reads leniently (no member of it fits)
        EXPECT_EQ(t.log.CountLevel(LogLevel::Error), 1);
        EXPECT_FALSE(std::filesystem::exists(t.SdkFile(file)));
        // The refused bytes are kept unchanged under the new name, so nothing is lost by the
        // refusal.
        EXPECT_EQ(ReadText(t.SdkFile((std::string(file) + ".corrupt").c_str())), hostile.bytes);
    }
}

TEST_F(HostileTest, EverySdkFileIsRefusedAndMovedAside) {
    ExpectRefused<QueueData>(*this, FileType::VestrelDataQueue, "VestrelDataQueue.json");
    ExpectRefused<IdDatabase>(*this, FileType::VestrelId, "VestrelId.json");
    ExpectRefused<OpenResponse>(*this, FileType::OpenResponseCache, "OpenResponseCacheFile.json");
    // The deep texts never read as a record.
    WriteText(SdkFile("VestrelId.json"), Deep(300000));
    // The loop above skips a text that reads, so it alone wouldn't notice a deep file being
    // accepted. This check has no such way out.
    EXPECT_FALSE(FileUtils::ReadFromFile<IdDatabase>(FileType::VestrelId));
}

TEST_F(HostileTest, AStartOverHostileFilesGoesOnAndLogsEachOnce) {
    WriteText(SdkFile("VestrelDataQueue.json"), Deep(300000));
    WriteText(SdkFile("VestrelId.json"), Deep(300000));
    WriteText(SdkFile("OpenResponseCacheFile.json"), std::string(300000, '{'));
    // Whatever the start sends gets an empty answer, so the files are the only bad input in this
    // test.
    server.SetDefault(LoopbackHttpServer::Status(204));
    NewEngine();
    core->Initialize();
    ASSERT_TRUE(FrameUntil([&] { return core->isReady; }));
    EXPECT_TRUE(core->failedQueue().empty());
    // With no readable id or cached answer, the start counts as a first open.
    EXPECT_TRUE(core->isFirstOpen);
    for (const char* file : {"VestrelDataQueue.json", "VestrelId.json", "OpenResponseCacheFile.json"}) {
        EXPECT_TRUE(std::filesystem::exists(SdkFile((std::string(file) + ".corrupt").c_str()))) << file;
        // The line names the full path, so each of the three files is counted separately.
        EXPECT_EQ(log.Count(SdkFile(file).string() + " is refused"), 1) << file;
    }
    // The next run finds good files again.
    NewEngine();
    // The count covers both runs. It stays at three because the refused files were moved aside and
    // the second run doesn't meet them again.
    EXPECT_EQ(log.Count("is refused"), 3);
}

TEST_F(HostileTest, AnswerBodiesAndFailureReportsAreRefused) {
    // The second body is an ordinary object whose retryPeriod nests 1000 levels, so the limit must
    // also hold below the top level and lies under that depth.
    for (const std::string& body : {Deep(300000), std::string("{\"retryPeriod\":") + Deep(1000) + "}"}) {
        server.Push(LoopbackHttpServer::Status(200, body));
        std::optional<std::string> error;
        bool answered = false;
        core->StartCoroutine(core->api().RequestWithResponse<HealthResponse>(
            Request::New(RequestType::Health, std::make_shared<BasePayload>(), "GET"),
            [&](const Response<HealthResponse>&) { answered = true; }, [&](const std::string& e) { error = e; }));
        ASSERT_TRUE(FrameUntil([&] { return answered || error; }));
        EXPECT_FALSE(answered);
        // The caller gets the reader's own reason in the error callback, even though the status
        // was 200.
        EXPECT_NE(error->find("nests deeper"), std::string::npos) << *error;
    }

    // Here the depth sits in the body handed to FailureReport and not in the report as a whole, so
    // the check has to reach the text carried inside.
    std::string deepEnvelope = Request::FailureReport("POST", server.url("/v2/events"), Deep(300000), 1, 500, false);
    for (const std::string& report : {Deep(300000), deepEnvelope, std::string("{\"type\":") + Deep(200) + "}"}) {
        log.Clear();
        core->OnFailedRequest(report);
        // A refused report must leave no half-filled request in the queue, where it would be sent
        // again later.
        EXPECT_TRUE(core->failedQueue().empty());
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
}

}  // namespace
