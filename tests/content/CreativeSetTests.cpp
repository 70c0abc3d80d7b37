#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/creative/CreativeSetFile.h"

namespace Game::Content {
namespace {

namespace fs = std::filesystem;

class CreativeSetFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        std::ofstream(path) << text;
        return path.string();
    }
    fs::path path = fs::temp_directory_path() / ("creative-" + std::to_string(::getpid()) + ".json");
    void TearDown() override { fs::remove(path); }
};

TEST_F(CreativeSetFileTest, ShippedFileReadsWithItsBindings) {
    std::string error;
    auto data = CreativeSetFile::Read(std::string(ZS_SOURCE_DIR) + "/content/creative/CreativeSettings.json", &error);
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(data->settings.UI.isClickerUIActive);
    ASSERT_EQ(data->settings.UI.buttonData.size(), 3u);
    EXPECT_EQ(data->settings.UI.buttonData[1].upgrades[1].cost, 300);
    ASSERT_FALSE(data->keyBindings.empty());
    EXPECT_EQ(data->keyBindings[0].key, "A");
}

TEST_F(CreativeSetFileTest, AbsentFieldsKeepTheirDefaults) {
    auto data = CreativeSetFile::Read(Write(R"({"player": {"stackCapacity": 7}})"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->settings.player.stackCapacity, 7);
    EXPECT_EQ(data->settings.player.vehicleType, Scripts::CreativePlayerSettings{}.vehicleType);
    EXPECT_EQ(data->settings.gameplay.targetFPS, Scripts::CreativeGameplaySettings{}.targetFPS);
}

// One bad field refuses the file with a line naming the file and the field.
TEST_F(CreativeSetFileTest, BadFieldIsNamed) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"gameplay": {"targetFPS": "fast"}})", "gameplay.targetFPS"},
        {R"({"player": {"vehicleType": 9}})", "player.vehicleType"},
        {R"({"UI": {"buttonData": [{"upgrades": [{"value": 1}]}]}})", "UI.buttonData[0].upgrades[0].cost"},
        {R"({"camera": {"cameraValues": [{"rotaton": [0, 0, 0]}]}})", "camera.cameraValues[0].rotaton"},
        {R"({"keyBindings": [{"key": "A"}]})", "keyBindings[0].action"},
        {R"({"sound": 3})", "sound"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CreativeSetFile::Read(Write(c.text), &error)) << c.text;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("'") + c.field + "'"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Game::Content

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace Game::Content {
namespace {

// The game reads its level from the folder it is given: a copy with a broken level does not
// start, the same copy intact does.
TEST(ContentDataFolderTest, TheLevelIsReadFromTheGivenFolder) {
    for (bool broken : {true, false}) {
        engine::testing::TempFolder save, data;
        fs::copy(fs::path(ZS_SOURCE_DIR) / "content", data.path(), fs::copy_options::recursive);
        if (broken) std::ofstream(data.path() / "levels" / "Level1.json") << "{";
        engine::LogCapture log;
        auto engine = std::make_unique<engine::Engine>(engine::EngineSettings{save.path().string()});
        RegisterScenes(*engine, data.path().string());
        EXPECT_EQ(FirstSceneName().empty(), broken);
        if (broken) {
            EXPECT_TRUE(log.Contains((data.path() / "levels" / "Level1.json").string()));
        }
        engine->Shutdown();
    }
}

}  // namespace
}  // namespace Game::Content
