/*
 * Gives the platform tests an engine whose data goes to a temporary folder, with helpers to place
 * files there and to read reports back line by line.
 */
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
#include "tests/support/TempFolder.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Without the parent folder the stream would fail to open and the text would be lost without
    // an exception.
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

// Members are built in this order: the folder must exist before DataIn takes its path, and the log
// capture comes before the engine so that start-up messages are counted.
struct PlatformTest : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    Engine engine{DataIn(folder)};
    PlatformSystem& platform = engine.GetSubsystem<PlatformSystem>();

    void Frame(int frames = 1) { engine.Run(frames, kFrame); }
};

}  // namespace engine::testing
