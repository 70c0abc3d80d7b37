// The game's executable: boots the first scene and runs frames until closed.
//   arcade_idle [--headless] [--frames N] [--data-dir DIR] [--screenshot PATH]
// Windowed by default; --screenshot writes the last frame as a PNG.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/WindowedRun.h"
#include "content/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/ui/Screen.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/files/FileUtils.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until closed
    std::string dataDir;
    std::string screenshot;
};

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "arcade-idle").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "arcade-idle").string();
    return (fs::temp_directory_path() / "arcade-idle").string();
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            o.frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || o.frames < 0) return false;
        } else if (a == "--data-dir" && i + 1 < argc) {
            o.dataDir = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: arcade_idle [--headless] [--frames N] [--data-dir DIR] [--screenshot PATH]\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "cannot create the data folder " << options.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    std::string lockError;
    auto folderLock = engine::DataFolderLock::Acquire(options.dataDir, lockError);
    if (!folderLock) {
        std::cerr << lockError << "\n";
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::EngineSettings settings;
    settings.persistentDataPath = options.dataDir;
    settings.randomSeed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Engine engine(settings);
    // The device's screen (platform.json under the data folder may set it) is the one the interface lays out on.
    const auto& device = engine::PlatformSystem::Current().device();
    engine::Screen::SetResolution(device.screenWidth(), device.screenHeight());
    // The back-end SDK's native part and its folder, before the first scene.
    Vestrel::VestrelDesktopController::Register();
    Vestrel::FileUtils::OnAppLoad();
    Game::Content::RegisterScenes(engine);
    engine::AudioSystem::Get().OpenDevice();  // one info line and silence where there is none
    if (!engine::SceneManager::LoadScene(Game::Content::FirstSceneName()).IsValid()) return 1;

    if (!options.headless) {
        int code = App::RunWindowed(engine, {options.frames, options.screenshot, [] { return g_interrupted != 0; }});
        engine.Shutdown();
        return code;
    }
    constexpr float kStep = 1.0f / 60.0f;
    auto next = std::chrono::steady_clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (g_interrupted || engine.quitRequested()) break;
        engine.Step(kStep);
        if (options.frames < 0) {
            // Real-time pacing only when running until closed; a counted run goes as fast as it can.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    bool shot = options.screenshot.empty() || App::WriteScreenshot(options.screenshot);
    engine.Shutdown();
    return shot ? 0 : 1;
}
