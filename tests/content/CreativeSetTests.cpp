/*
 * Checks the creative settings from two sides: the reader alone on short JSON texts, and the game
 * started from a copy of the content folder. The copies let a test damage or extend a file without
 * touching the sources. In the booted tests the level or settings file is changed before the
 * scenes are registered, because that is when it is read. Keys, mouse and taps then go in through
 * the input device, and the results are read from the wallet, the buildings, the storages and the
 * rendered picture.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/creative/CreativeSetFile.h"

namespace Game::Content {
namespace {

namespace fs = std::filesystem;

class CreativeSetFileTest : public ::testing::Test {
protected:
    // The temporary stream is destroyed at the end of its statement, so the text is flushed and
    // the file closed before the reader gets the path. Each call replaces the earlier text.
    std::string Write(const std::string& text) {
        std::ofstream(path) << text;
        return path.string();
    }
    // The process id keeps test processes running side by side from overwriting each other's file.
    fs::path path = fs::temp_directory_path() / ("creative-" + std::to_string(::getpid()) + ".json");
    // Removing a file that does not exist is no error, so a test that never calls Write ends
    // normally too.
    void TearDown() override { fs::remove(path); }
};

TEST_F(CreativeSetFileTest, ShippedFileReadsWithItsBindings) {
    std::string error;
    auto data = CreativeSetFile::Read(std::string(ZS_SOURCE_DIR) + "/content/creative/CreativeSettings.json", &error);
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(data->settings.UI.isClickerUIActive);
    // Asserted, not expected, because the next line indexes the second button.
    ASSERT_EQ(data->settings.UI.buttonData.size(), 3u);
    EXPECT_EQ(data->settings.UI.buttonData[1].upgrades[1].cost, 300);
    ASSERT_FALSE(data->keyBindings.empty());
    EXPECT_EQ(data->keyBindings[0].key, "A");
}

TEST_F(CreativeSetFileTest, AbsentFieldsKeepTheirDefaults) {
    auto data = CreativeSetFile::Read(Write(R"({"player": {"stackCapacity": 7}})"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->settings.player.stackCapacity, 7);
    // Compared with a freshly made settings object instead of a literal, so a changed default does
    // not break the test.
    EXPECT_EQ(data->settings.player.vehicleType, Scripts::CreativePlayerSettings{}.vehicleType);
    EXPECT_EQ(data->settings.gameplay.targetFPS, Scripts::CreativeGameplaySettings{}.targetFPS);
}

// One bad field refuses the file with a line naming the file and the field.
TEST_F(CreativeSetFileTest, BadFieldIsNamed) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The cases cover wrong types, numbers outside an enumeration, missing fields, an unknown
    // field, and unknown key and action names. A missing field is reported by the path it would
    // have had, such as the cost in the third case, and a misspelt one by the name as written.
    const Case cases[] = {
        {R"({"gameplay": {"targetFPS": "fast"}})", "gameplay.targetFPS"},
        {R"({"player": {"vehicleType": 9}})", "player.vehicleType"},
        {R"({"UI": {"buttonData": [{"upgrades": [{"value": 1}]}]}})", "UI.buttonData[0].upgrades[0].cost"},
        {R"({"camera": {"cameraValues": [{"rotaton": [0, 0, 0]}]}})", "camera.cameraValues[0].rotaton"},
        {R"({"keyBindings": [{"key": "A"}]})", "keyBindings[0].action"},
        {R"({"sound": 3})", "sound"},
        {R"({"customers": {"customerValues": [{"id": "road", "type": 4}]}})", "customers.customerValues[0].type"},
        {R"({"keyBindings": [{"key": "Q1", "action": "EarnMoney"}]})", "keyBindings[0].key"},
        {R"({"keyBindings": [{"key": "A", "action": "Fly"}]})", "keyBindings[0].action"},
        {R"({"links": {"buildingGroups": [{"building": "Cafe"}]}})", "links.buildingGroups[0]"},
        {R"({"links": {"jumpPairs": [{"output": "PizzaMachineOutput"}]}})", "links.jumpPairs[0].input"},
    };
    for (const Case& c : cases) {
        // New for each case, so a message left by the case before cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(CreativeSetFile::Read(Write(c.text), &error)) << c.text;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        // The quotes make the match exact: a message about 'links.buildingGroups[0].building'
        // would not pass for 'links.buildingGroups[0]'.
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
    // The intact round shows that the copy itself can start, so the failure of the broken round
    // comes from the level file alone.
    for (bool broken : {true, false}) {
        engine::testing::TempFolder save, data;
        fs::copy(fs::path(ZS_SOURCE_DIR) / "content", data.path(), fs::copy_options::recursive);
        // A lone brace is cut-off JSON, so parsing must fail.
        if (broken) std::ofstream(data.path() / "levels" / "Level1.json") << "{";
        engine::LogCapture log;
        auto engine = std::make_unique<engine::Engine>(engine::EngineSettings{save.path().string()});
        RegisterScenes(*engine, data.path().string());
        // No first scene is how a refused level shows itself; the name must be empty exactly in
        // the broken round.
        EXPECT_EQ(FirstSceneName().empty(), broken);
        if (broken) {
            EXPECT_TRUE(log.Contains((data.path() / "levels" / "Level1.json").string()));
        }
        engine->Shutdown();
    }
}

}  // namespace
}  // namespace Game::Content

#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Json.h"
#include "engine/view/FrameRenderer.h"
#include "game/buildings/Building.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"
#include "tools/promo/CreativeButton.h"
#include "tools/promo/CreativeManager.h"
#include "tools/promo/MouseFollower.h"

namespace Game::Content {
namespace {

using namespace content_testing;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
namespace Idle = ZorvStudio::ArcadeIdleSystem;

// Finds the first object of that name that carries a T, or null. An object with the right name but
// without the component is passed over.
template <typename T>
T* Named(const std::string& name) {
    for (T* found : engine::FindObjectsOfType<T>(true))
        if (found->gameObject()->name() == name) return found;
    return nullptr;
}

// The real game, booted from a copy of content/ whose first level has the "Creative" placement.
class CreativeSetBoot : public BootedGame {
protected:
    engine::testing::TempFolder data;

    // Runs before the test body creates its Boot, so the game finds the added placement on its
    // first read. The level is parsed completely before the same file is opened for writing, which
    // would empty it.
    CreativeSetBoot() {
        fs::copy(fs::path(ZS_SOURCE_DIR) / "content", data.path(), fs::copy_options::recursive);
        const fs::path level = data.path() / "levels" / "Level1.json";
        engine::Json layout = engine::Json::parse(std::ifstream(level));
        layout["placements"].push_back(
            engine::Json::parse(R"({"name": "Creative", "prefab": "Creative", "position": [0, 0, 12]})"));
        std::ofstream(level) << layout.dump(2);
    }
    // Goes through the current engine, so it may be used only while a Boot is alive.
    static engine::InputDevice& Device() {
        return engine::Engine::Current()->GetSubsystem<engine::InputSystem>().device();
    }
    // The key is held for one step and released for another, so the game sees both changes and the
    // next press counts as a new one.
    static void Press(Boot& boot, engine::KeyCode key) {
        Device().KeyDown(key);
        boot.Step();
        Device().KeyUp(key);
        boot.Step();
    }
};

TEST_F(CreativeSetBoot, KeysDriveTheSetAndAFakeButtonSpends) {
    Boot boot(folder, {}, true, data.path().string());
    Enter(boot);
    Scripts::CreativeManager* manager = Scripts::CreativeManager::Existing();
    ASSERT_NE(manager, nullptr);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves later
    // bindings free to change.
    EXPECT_EQ(manager->GetKeyBindingsLog().rfind("A --> Earn\nB --> Model\n", 0), 0u) << manager->GetKeyBindingsLog();

    const int money = IdleInventory::TotalMoney();
    Press(boot, engine::KeyCode::A);
    EXPECT_EQ(IdleInventory::TotalMoney(), money + manager->item->gameplay.earnMoneyAmount);

    auto* brain = engine::FindObjectOfType<Scripts::PlayerBrain>();
    ASSERT_NE(brain, nullptr);
    Press(boot, engine::KeyCode::B);
    EXPECT_EQ(brain->currentModel, Scripts::ModelType::Alien);

    auto* sauceWorker = Named<Scripts::Building>("SauceWorker1");
    ASSERT_NE(sauceWorker, nullptr);
    // Checked before the key is pressed; otherwise a building that was already open would pass as
    // opened by it.
    ASSERT_FALSE(sauceWorker->IsUnlocked());
    Press(boot, engine::KeyCode::C);
    boot.Run(90);
    EXPECT_TRUE(sauceWorker->IsUnlocked()) << "the key opened the building group";

    auto* output = Named<Idle::OutputStorage>("PizzaMachineOutput");
    // The counter passes pizzas on to the checkout's pizza shelf.
    auto* counter = Named<Idle::InputStorage>("CheckoutPizzas");
    ASSERT_TRUE(output && counter);
    Press(boot, engine::KeyCode::F);
    boot.Run(10);
    const size_t made = output->items.size();
    // At least, not exactly, because the machine may have made pizzas of its own. It also makes
    // sure the list is not empty before its last item is taken.
    ASSERT_GE(made, static_cast<size_t>(manager->item->other.itemAddAmount)) << "the set added its pizzas";
    // The very item is remembered, so its arrival on the shelf can be told from that of any other
    // pizza.
    const engine::Ref<Idle::ResourceItem> newest = output->items.back();
    Press(boot, engine::KeyCode::D);
    EXPECT_EQ(output->items.size(), made - 1);
    // A waiting customer may take it off the shelf at once, so it is watched for on the way.
    bool landed = false;
    // The shelf is checked before each step, including once before the first, and the loop ends as
    // soon as the pizza is seen, after at most 60 steps.
    for (int i = 0; i < 60 && !landed; ++i, boot.Step())
        landed = std::find(counter->items.begin(), counter->items.end(), newest) != counter->items.end();
    EXPECT_TRUE(landed) << "the jump pair moved the newest pizza";

    engine::VirtualCamera* follower = manager->references.followerCam.Get();
    engine::VirtualCamera* side = manager->references.switchCam.Get();
    ASSERT_TRUE(follower && side);
    Press(boot, engine::KeyCode::E);
    EXPECT_TRUE(manager->isCameraSwitched());
    EXPECT_GT(side->priority, follower->priority);

    auto* button = Named<Scripts::CreativeButton>("CreativeButton1");
    ASSERT_NE(button, nullptr);
    const int wallet = IdleInventory::TotalMoney();
    // Read before the tap, since the purchase moves the button on to its second upgrade, whose
    // cost the label must then show.
    const int cost = button->cost();
    ASSERT_GE(wallet, cost);
    ASSERT_TRUE(TapRect(Device(), *static_cast<engine::RectTransform*>(button->transform()), [&] { boot.Step(); }));
    EXPECT_EQ(IdleInventory::TotalMoney(), wallet - cost);
    EXPECT_EQ(button->costText->text(), std::to_string(manager->item->UI.buttonData[0].upgrades[1].cost));
    // The whole session must have logged no error, nor any message naming the creative set,
    // whatever its level.
    for (const engine::LogEntry& e : boot.log.entries())
        if (e.level == engine::LogLevel::Error || e.message.find("Creative") != std::string::npos)
            ADD_FAILURE() << "logged: " << e.message;
}

// The set's file is read strictly: one bad field keeps the level from starting, in one line.
TEST_F(CreativeSetBoot, ABadSettingsFieldKeepsTheLevelFromStarting) {
    const fs::path file = data.path() / "creative" / "CreativeSettings.json";
    std::ofstream(file) << R"({"player": {"modelType": 12}})";
    engine::LogCapture log;
    auto engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    RegisterScenes(*engine, data.path().string());
    EXPECT_TRUE(FirstSceneName().empty());
    // Counted, so a second error line about the same field fails the test.
    EXPECT_EQ(log.Count("player.modelType", engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    engine->Shutdown();
}

TEST_F(CreativeSetBoot, PictureShowsTheButtonRowAndTheCursorAtTheMouse) {
    Boot boot(folder, {}, true, data.path().string());
    Enter(boot);
    const engine::Vector2 mouse(700.0f, 1100.0f);
    // Set before the two steps, which give the cursor time to follow and the layout time to settle
    // before the picture is taken.
    Device().SetMousePosition(mouse);
    boot.Run(2);

    engine::FrameRenderer renderer;
    engine::Picture picture = renderer.Render(540, 960);
    auto* button = Named<Scripts::CreativeButton>("CreativeButton2");
    ASSERT_NE(button, nullptr);
    EXPECT_GT(Bright(picture, BoxOf(*button->topText, picture)), 20) << "the button's label";
    EXPECT_GT(Bright(picture, BoxOf(*button->costText, picture)), 20) << "the button's cost";

    // The hand's colour at the mouse, scaled to the picture (its rows run from the top).
    const int x = static_cast<int>(mouse.x * 540.0f / static_cast<float>(engine::Camera::screenWidth()));
    // Mouse rows count from the bottom and picture rows from the top, hence the subtraction. On a
    // screen of 1080 by 1920, the mouse at (700, 1100) would land at column 350 and row 410.
    const int y = static_cast<int>((static_cast<float>(engine::Camera::screenHeight()) - mouse.y) * 960.0f /
                                   static_cast<float>(engine::Camera::screenHeight()));
    // The square is 16 pixels across, at least 256 in all, so more than 200 of the hand's colour
    // means that the cursor nearly fills it.
    const PictureBox around{x - 8, y - 8, x + 8, y + 8};
    const int hand = CountIn(
        picture, around, [](engine::Rgba8 p) { return p.r > 230 && p.g > 180 && p.g < 230 && p.b > 130 && p.b < 180; });
    EXPECT_GT(hand, 200) << "the hand cursor at the mouse position";
}

}  // namespace
}  // namespace Game::Content
