#pragma once
// The SDK against a loopback back-end: account.json points at the server, device facts and the
// clock are fixed, the ids are known, and the desktop native part is registered.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/core/VestrelCore.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace Vestrel::testing {

constexpr int64_t kNow = 1700000000000;

struct WireTest : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::testing::LoopbackHttpServer server;
    std::unique_ptr<engine::Engine> engine;
    VestrelCore* core = nullptr;
    std::shared_ptr<VestrelDesktopController> desktop;

    WireTest() {
        WriteAccount(folder, server.url("/v2"));
        WriteText(folder.path() / "platform.json",
                  R"({"app": {"version": "1.2.3"},
                      "device": {"deviceModel": "Pixel", "operatingSystem": "Android 14", "processorType": "ARMv8"}})");
        WriteText(folder.path() / "Vestrel" / "VestrelId.json", R"({"vestrelId":"v-1","clientId":"c-1"})");
        NewEngine();
    }
    // A new run on the same folder, with its core started (not ready) unless `withCore` is false.
    void NewEngine(bool withController = true, bool withCore = true) {
        core = nullptr;
        engine.reset();
        engine = std::make_unique<engine::Engine>(DataIn(folder));
        engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::milliseconds(kNow)));
        engine::Clock::SetLocalOffset(std::chrono::minutes(180));
        desktop = withController ? VestrelDesktopController::Register() : nullptr;
        FileUtils::OnAppLoad();
        if (!withCore) return;
        core = VestrelCore::Instance();
        engine->Step(kFrame);  // Start: the queue is rebuilt
    }
    // Quits the run: a ready core's session end goes out (and takes a scripted answer) here.
    void EndRun() {
        core = nullptr;
        engine.reset();
    }
    void Frame(int frames = 1) { engine->Run(frames, kFrame); }
    // Frames (letting sockets move between them) until the condition holds.
    bool FrameUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::HttpClient::Current().WaitForActivity(20);
            engine->Step(kFrame);
        }
        return done();
    }
    // A file of the SDK's folder, once every write handed to the background writer is on disk.
    std::filesystem::path SdkFile(const char* name) const {
        FileUtils::WaitForWrites();
        return folder.path() / "Vestrel" / name;
    }
    bool SecretLogged() const { return SecretIn(log); }
    void Advance(std::chrono::milliseconds by) { engine::Clock::Advance(by); }
    // The queued events' payloads, in queue order.
    std::vector<engine::Json> Queued() const {
        std::vector<engine::Json> out;
        for (const auto& r : core->queue()) out.push_back(engine::Json::parse(r.data));
        return out;
    }
    std::string Body(size_t i) const { return engine::testing::LoopbackHttpServer::BodyOf(server.requests().at(i)); }
    // The envelope's payload text of a received request.
    engine::Json PayloadOf(size_t i) const {
        return engine::Json::parse(engine::Json::parse(Body(i))["data"].get<std::string>());
    }
};

}  // namespace Vestrel::testing
