// The back-end SDK's cost on the frame, with a ready core and a loopback back-end:
//   (a) one custom event with three parameters (payload, request, enqueue): allocations and SDK
//       file writes per event are counters (files are written at focus loss only, so any is a fault);
//   (b) a frame with 100 failed entries not yet due and one send held by the server, and a bare
//       engine's frame beside it; (c) the same with the server down;
//   (d) a burst of 100 due sends in one frame, per request.
// Goal: the SDK's work under 0.05 ms a frame; (b) and (c) never wait on a socket.
//   taskset -c 2 build/release/bench/sdk_bench --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/core/VestrelCore.h"
#include "sdk/data/EventPayload.h"
#include "sdk/files/FileUtils.h"
#include "sdk/state/SdkState.h"
#include "sdk/utils/Utils.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ReadyCore {
    engine::testing::TempFolder folder;
    engine::testing::LoopbackHttpServer server;
    std::unique_ptr<engine::Engine> engine;
    Vestrel::VestrelCore* core = nullptr;
    int fileWrites = 0;

    explicit ReadyCore(bool down) {
        std::filesystem::create_directories(folder.path());
        std::ofstream(folder.path() / "account.json")
            << R"({"vestrel":{"appId":"a","appSecret":"s","baseAddress":")" << server.url("/v2") << R"("}})";
        server.SetDefault(engine::testing::LoopbackHttpServer::Held(200));
        if (down) server.Down();
        engine::EngineSettings settings;
        settings.persistentDataPath = folder.path().string();
        engine = std::make_unique<engine::Engine>(settings);
        engine::Log::SetEchoToStderr(false);
        Vestrel::VestrelDesktopController::Register();
        Vestrel::FileUtils::OnAppLoad();
        core = Vestrel::VestrelCore::Instance();
        Vestrel::VestrelLogger::SetLevel(Vestrel::VestrelLogLevel::Suppress);
        engine->Step(kFrame);
        core->isReady = true;
        core->appSettings.isEventCollectionEnabled = true;
        core->VestrelId();  // the install's ids are made (and saved) once, before counting
        Vestrel::SdkState::Current().beforeRename = [this] {
            ++fileWrites;
            return true;
        };
    }
    ~ReadyCore() {
        server.Release();
        engine.reset();
    }
    Vestrel::Request Failed() {
        auto r = Vestrel::Request::New(Vestrel::RequestType::Events,
                                       std::make_shared<Vestrel::EventPayload>("f", -1, "", 0, std::nullopt), "POST");
        r.tryCount = 5;
        r.lastTryTs = Vestrel::Utils::TimestampMilliseconds();
        return r;
    }
};

void SendCustomEvent(benchmark::State& state) {
    ReadyCore ready(false);
    auto send = [&] {
        ready.core->SendCustomEvent("bench", 1, "", 0,
                                    Vestrel::Params::New().Set("a", 1).Set("b", "two").Set("c", 3.5));
    };
    for (auto _ : state) {
        send();
        if (ready.core->queue().size() > 1000) {
            state.PauseTiming();
            const_cast<Vestrel::RequestQueue&>(ready.core->queue()).clear();
            state.ResumeTiming();
        }
    }
    state.counters["allocations"] = zsbench::AllocationsPerFrame(send, 100);
    state.counters["fileWrites"] = ready.fileWrites;
}
BENCHMARK(SendCustomEvent);

void FrameWithPendingSdkWork(benchmark::State& state, bool down) {
    ReadyCore ready(down);
    for (int i = 0; i < 100; ++i) ready.core->failedQueue().push_back(ready.Failed());
    ready.core->SendCustomEvent("held", -1, "", 0, std::nullopt);
    ready.engine->Step(kFrame);
    double slowest = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ready.engine->Step(kFrame);
        slowest = std::max(slowest,
                           std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["maxMicroseconds"] = slowest;
}
void FrameHeldServer(benchmark::State& state) { FrameWithPendingSdkWork(state, false); }
void FrameDownServer(benchmark::State& state) { FrameWithPendingSdkWork(state, true); }
BENCHMARK(FrameHeldServer);
BENCHMARK(FrameDownServer);

void BareEngineFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BareEngineFrame);

void BurstOfDueSends(benchmark::State& state) {
    ReadyCore ready(false);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) {
            auto r = ready.Failed();
            r.tryCount = 0;
            r.lastTryTs -= 5000;
            ready.core->failedQueue().push_back(std::move(r));
        }
        state.ResumeTiming();
        ready.core->ProcessQueue(false, false);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BurstOfDueSends)->Iterations(20);

// 600 frames with an event every 6 frames, the server answering at once: time per frame.
void EventEverySixFrames(benchmark::State& state) {
    ReadyCore ready(false);
    ready.server.SetDefault(engine::testing::LoopbackHttpServer::Status(200));
    for (auto _ : state) {
        for (int frame = 0; frame < 600; ++frame) {
            if (frame % 6 == 0) ready.core->SendCustomEvent("tick", -1, "", 0, std::nullopt);
            ready.engine->Step(kFrame);
        }
    }
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(EventEverySixFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
