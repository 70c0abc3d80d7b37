#pragma once
// A fresh engine per test on its own data folder, with the back-end's account keys in account.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/files/FileUtils.h"
#include "tests/support/TempFolder.h"

namespace Vestrel::testing {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kSecret = "s3cr3t-k3y";

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline engine::EngineSettings DataIn(const engine::testing::TempFolder& folder) {
    engine::EngineSettings settings;
    settings.persistentDataPath = folder.path().string();
    return settings;
}

inline void WriteAccount(const engine::testing::TempFolder& folder,
                         const std::string& baseAddress = "https://api.example.com/v2") {
    WriteText(folder.path() / "account.json", std::string(R"({"vestrel": {"appId": "app-1", "appSecret": ")") +
                                                  kSecret + R"(", "baseAddress": ")" + baseAddress + R"("}})");
}

// Whether any captured line holds the secret.
inline bool SecretIn(const engine::LogCapture& log) {
    for (const auto& entry : log.entries())
        if (entry.message.find(kSecret) != std::string::npos) return true;
    return false;
}

struct SdkTest : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;

    SdkTest() {
        WriteAccount(folder);
        NewEngine();
    }
    // Replaces the engine with a fresh one on the same folder (a new run).
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(DataIn(folder));
        FileUtils::OnAppLoad();
    }
    void Frame(int frames = 1) { engine->Run(frames, kFrame); }
    // A file of the SDK's folder, once every write handed to the background writer is on disk.
    std::filesystem::path SdkFile(const char* name) const {
        FileUtils::WaitForWrites();
        return folder.path() / "Vestrel" / name;
    }
    // No captured line holds the secret.
    bool SecretLogged() const { return SecretIn(log); }
};

}  // namespace Vestrel::testing
