/*
 * Plays short games against a temporary folder and then looks at what the analytics journal left
 * on disk. PlayOneRun builds and tears down a whole engine, so calling it twice on one folder
 * imitates restarting the game, and ReadLines parses the resulting file. The second test blocks
 * the journal's path to see that sending still works.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Game::Scripts::Managers;
using ZorvStudio::ArcadeIdleSystem::CostType;

// A file that cannot be opened yields an empty list, so a missing journal shows up as a failed
// comparison in the caller.
std::vector<engine::Json> ReadLines(const std::filesystem::path& file) {
    std::vector<engine::Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
    return lines;
}

// One run of the game: a manager without splash or tester panel, and a few reports.
void PlayOneRun(const std::filesystem::path& folder, const std::string& id) {
    engine::LogCapture quiet;
    // Declared after the log capture and so destroyed before it, which keeps shutdown messages
    // captured too. The engine is gone when the function returns, leaving the folder ready for the
    // next run.
    engine::Engine engine{engine::EngineSettings{folder.string()}};
    auto* manager = engine::GameObject::Create("Managers")->AddComponent<AnalyticsManager>();
    engine.Step(1 / 60.f);
    manager->SendEvent(EventCategory::Factory, id, "unlock", CostType::Currency, 2);
    manager->OnLevelSuccess();
}

TEST(AnalyticsJournal, OneLinePerEventInSendOrderAcrossRuns) {
    engine::testing::TempFolder folder;
    PlayOneRun(folder.path(), "oven");
    PlayOneRun(folder.path(), "desk");
    const auto lines = ReadLines(folder.path() / "reports" / "analytics.jsonl");
    std::vector<std::string> sent;
    for (const auto& line : lines) {
        EXPECT_TRUE(line.contains("frame") && line.contains("time") && line.contains("parameters")) << line;
        sent.push_back(line.at("service").get<std::string>() + " " + line.at("name").get<std::string>());
    }
    // Each run adds three lines: the unlock event as a design and a mobile copy, then the level
    // success as a design entry alone. The oven lines surviving ahead of the desk lines show that
    // a new run appends and does not overwrite.
    EXPECT_EQ(sent, (std::vector<std::string>{"design factory:oven:unlock:money:level_2",
                                              "mobile factory_oven_unlck_mny_lvl_2", "design progression",
                                              "design factory:desk:unlock:money:level_2",
                                              "mobile factory_desk_unlck_mny_lvl_2", "design progression"}));
}

TEST(AnalyticsJournal, WriteFailureIsLoggedOnceAndNeverReachesTheGame) {
    engine::testing::TempFolder folder;
    // A plain file takes the name of the journal's folder, so analytics.jsonl cannot be created
    // beneath it. The temporary stream closes at the end of this statement, before the engine
    // starts.
    std::ofstream(folder.path() / "reports") << "not a folder";
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    auto* manager = engine::GameObject::Create("Managers")->AddComponent<AnalyticsManager>();
    // Errors logged up to this point are subtracted below, so the check covers just the two sends.
    const int before = log.Count("analytics.jsonl", engine::LogLevel::Error);
    EXPECT_NO_THROW({
        manager->SendEvent("tutorial_done", nullptr, true);
        manager->SendEvent(EventCategory::Shop, "pack", "offer", CostType::Free);
    });
    EXPECT_EQ(log.Count("analytics.jsonl", engine::LogLevel::Error) - before, 1);
}

}  // namespace
