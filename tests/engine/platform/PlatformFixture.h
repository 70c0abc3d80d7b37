#pragma once
// A fresh engine with its own data folder per test, and its platform facilities.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        auto base = std::filesystem::temp_directory_path();
        do {
            _path = base / ("zs-platform-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        } while (std::filesystem::exists(_path));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline EngineSettings DataIn(const TempFolder& folder) {
    EngineSettings settings;
    settings.persistentDataPath = folder.path().string();
    return settings;
}

struct PlatformTest : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    Engine engine{DataIn(folder)};
    PlatformSystem& platform = engine.GetSubsystem<PlatformSystem>();

    void Frame(int frames = 1) { engine.Run(frames, kFrame); }
};

}  // namespace engine::testing
