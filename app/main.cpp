// The game's executable: boots the first scene and runs frames until closed.
//   arcade_idle [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE] [--profile] [--help]
// Windowed by default; --screenshot writes the last frame as a PNG. Bad options exit 2.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/DesktopApplicationUtils.h"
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

// The handler only sets this flag. The frame loops poll it, so shutting down happens in ordinary
// code and not inside the handler.
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until closed
    // Stays empty unless --data-dir is given; Parse then fills in the default.
    std::string dataDir;
    std::string screenshot;
    bool profile = false;
};

// Tries XDG_DATA_HOME, then HOME, then the temporary folder. A variable set to an empty string
// counts as unset. With HOME=/home/u and no XDG_DATA_HOME the result is
// /home/u/.local/share/arcade-idle.
std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "arcade-idle").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "arcade-idle").string();
    return (fs::temp_directory_path() / "arcade-idle").string();
}

constexpr const char* kUsage =
    "usage: arcade_idle [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE] [--profile]\n"
    "  (no option)        play in a 540 x 960 window; mouse drag or WASD to walk, Escape to quit\n"
    "  --headless         run without a window (no display needed)\n"
    "  --frames N         stop after N frames (60 a second); without it the game runs until closed\n"
    "  --data-dir DIR     keep the saved progress in DIR (default ~/.local/share/arcade-idle)\n"
    "  --screenshot FILE  write the last frame as a PNG to FILE\n"
    "  --profile          at exit, print the time each stage of the frame took on average\n"
    "  --help             print this and exit\n";

enum class ParseResult { Run, Help, Bad };

// Reads the options; a bad one is named with its reason on stderr.
ParseResult Parse(int argc, char** argv, Options& o) {
    // Returns Bad itself, so that each check in the loop can report and leave in one statement.
    auto bad = [](const std::string& option, const std::string& reason) {
        std::cerr << "arcade_idle: " << option << ": " << reason << "\n" << kUsage;
        return ParseResult::Bad;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool takesValue = a == "--frames" || a == "--data-dir" || a == "--screenshot";
        // Checked ahead of the branches below, so each ++i there stays inside argv. With --frames
        // as the last argument, i + 1 equals argc and the option is refused.
        if (takesValue && (i + 1 >= argc || argv[i + 1][0] == '\0')) return bad(a, "needs a value");
        if (a == "--help" || a == "-h") {
            // Leaves at once: a bad option before --help is still reported, one after it is never
            // read.
            return ParseResult::Help;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--profile") {
            o.profile = true;
        } else if (a == "--frames") {
            const std::string value = argv[++i];
            char* end = nullptr;
            // strtol signals overflow through errno and does not reset it on success, so an old
            // value has to be cleared first.
            errno = 0;
            const long frames = std::strtol(value.c_str(), &end, 10);
            // "abc" leaves end at the start, "12x" leaves it at the x, and a huge number sets
            // ERANGE; all are refused. A negative number is refused too, because -1 internally
            // means until closed.
            if (end == value.c_str() || *end || errno == ERANGE || frames < 0)
                return bad(a, "'" + value + "' is not a whole number of frames (0 or more)");
            o.frames = frames;
        } else if (a == "--data-dir") {
            o.dataDir = argv[++i];
        } else if (a == "--screenshot") {
            o.screenshot = argv[++i];
        } else {
            return bad(a, "unknown option");
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return ParseResult::Run;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    switch (Parse(argc, argv, options)) {
        case ParseResult::Help:
            std::cout << kUsage;
            return 0;
        case ParseResult::Bad:
            return 2;
        case ParseResult::Run:
            break;
    }
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing. A folder that
    // already exists is no error.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "cannot create the data folder " << options.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    std::string lockError;
    // Declared before the engine, so it is destroyed after it. When the lock is refused, the run
    // ends before an engine exists.
    auto folderLock = engine::DataFolderLock::Acquire(options.dataDir, lockError);
    if (!folderLock) {
        std::cerr << lockError << "\n";
        return 1;
    }
    // Installed before the slow start-up work: a signal during loading sets the flag, and the loop
    // then ends before its first step.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::EngineSettings settings;
    settings.persistentDataPath = options.dataDir;
    // The cast keeps the low 32 bits of the clock's tick count, so runs normally start from
    // different seeds.
    settings.randomSeed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Engine engine(settings);
    engine.SetProfiling(options.profile);
    // Printed at every exit of a run, windowed or not.
    struct ProfilePrinter {
        engine::Engine& engine;
        // Declared after the engine, so this runs before the engine is destroyed, though after the
        // Shutdown calls below. It also runs when loading the first scene fails.
        ~ProfilePrinter() {
            if (engine.profiling()) std::cout << engine.profile().Report();
        }
    } profilePrinter{engine};
    // The device's screen (platform.json under the data folder may set it) is the one the interface lays out on.
    const auto& device = engine::PlatformSystem::Current().device();
    engine::Screen::SetResolution(device.screenWidth(), device.screenHeight());
    // The back-end SDK's native part and its folder, before the first scene.
    Vestrel::VestrelDesktopController::Register();
    App::DesktopApplicationUtils::Register(ZS_BUILD_NUMBER);
    Vestrel::FileUtils::OnAppLoad();
    Game::Content::RegisterScenes(engine);
    engine::AudioSystem::Get().OpenDevice();  // one info line and silence where there is none
    // Has to follow RegisterScenes, which makes the content's scenes known to the engine.
    if (!engine::SceneManager::LoadScene(Game::Content::FirstSceneName()).IsValid()) return 1;

    if (!options.headless) {
        // RunWindowed takes its own screenshot before returning, so that picture is made before
        // Shutdown. The lambda turns the signal flag into the stop request polled each frame.
        int code = App::RunWindowed(engine, {options.frames, options.screenshot, [] { return g_interrupted != 0; }});
        engine.Shutdown();
        return code;
    }
    constexpr float kStep = 1.0f / 60.0f;
    auto next = std::chrono::steady_clock::now();
    // With --frames 0 the first scene is loaded but no frame is stepped.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (g_interrupted || engine.quitRequested()) break;
        engine.Step(kStep);
        if (options.frames < 0) {
            // Real-time pacing only when running until closed; a counted run goes as fast as it can.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    // Has to come before Shutdown, since it draws the engine's current frame. With no path given,
    // the left side is true and nothing is written; a failed write makes the exit code 1.
    bool shot = options.screenshot.empty() || App::WriteScreenshot(options.screenshot);
    engine.Shutdown();
    return shot ? 0 : 1;
}
