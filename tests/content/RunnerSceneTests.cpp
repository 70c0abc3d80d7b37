// The "Runner" scene as content registers it, played by touches alone: swipes steer the player
// through the right door and over collectibles to the finish.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "content/data/RunnerLayout.h"
#include "content/prefabs/RunnerRecipe.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/SaveSystem.h"
#include "engine/view/FrameRenderer.h"
#include "game/state/managers/GameSettings.h"
#include "templates/runner/CollectibleManager.h"
#include "templates/runner/Door.h"
#include "templates/runner/Player.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
namespace Runner = Game::Scripts::Runner;

namespace {

// Boots the engine on a temporary folder, plays the Runner scene with simulated touches and checks
// the level state, doors, coins, saved count and rendered colours. The fixture's constructor
// starts the engine and registers the scenes; a scene test then calls Load, and its first Swipe
// starts the level. The game advances only through Step, a fixed time per frame. The layout tests
// work without that fixture: each breaks one text of the shipped Runner.json and expects both the
// loader and the scene registration to refuse it.
constexpr int kWidth = 540, kHeight = 960;

// The folder is declared before the engine and so outlives it, which lets a test drop one engine
// and start another on the same saved data.
struct RunnerScene : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    Level* level = nullptr;

    RunnerScene() { Start(); }
    // Needs a live engine, so a test that resets it must call Start again before it ends.
    ~RunnerScene() override { engine->Shutdown(); }

    void Start() {
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        Vestrel::VestrelDesktopController::Register();
        Vestrel::FileUtils::OnAppLoad();
        Game::Content::RegisterScenes(*engine);
    }
    // Kept out of the constructor because ASSERT macros return from the function they stand in,
    // which a constructor does not allow.
    void Load() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(std::string(Game::Content::Prefabs::kRunnerScene)).IsValid());
        Step(2);
        level = engine::FindObjectOfType<Level>();
        ASSERT_NE(level, nullptr);
    }
    engine::InputDevice& device() { return engine->GetSubsystem<engine::InputSystem>().device(); }
    void Step(int frames = 1) { engine->Run(frames, kFrame); }
    static engine::Transform* Find(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->transform() : nullptr;
    }
    // A finger down, dragged right by `pixels` in one move, then lifted.
    void Swipe(float pixels) {
        // Down, move and up each get a frame of their own, so a swipe lasts three frames of play.
        // With 0 pixels the finger still presses and lifts.
        const engine::Vector2 from{540.0f, 700.0f};
        device().TouchDown(1, from);
        Step();
        device().TouchMove(1, {from.x + pixels, from.y});
        Step();
        device().TouchUp(1, {from.x + pixels, from.y});
        Step();
    }
    // Error lines, leaving out the game's managers missing the start-up scenes' links (the level's
    // start reaches for the menus, the music, the mediation manager and the splash).
    std::string Errors() const {
        std::string out;
        for (const engine::LogEntry& e : log.entries()) {
            if (e.level != engine::LogLevel::Error) continue;
            bool startUp = false;
            // With position 0, rfind matches only at the start of the message, so an error that
            // mentions one of these texts further in still counts.
            for (const char* prefix : {"ManagerSeams.menuManager", "SoundManager.SetBackgroundMusic",
                                       "GameManager: appLovinMaxManager", "LevelManager: no splash"})
                startUp = startUp || e.message.rfind(prefix, 0) == 0;
            if (!startUp) out += "\n  " + e.message;
        }
        return out;
    }
};

TEST_F(RunnerScene, SwipesSteerThePlayerThroughTheRightDoorAndACollectibleToTheFinish) {
    for (const char* scene : {"Splash", "Initialize", "GameUI", "Level1", "Runner", "VestrelSample"})
        EXPECT_TRUE(engine->scenes().registry().Contains(scene)) << scene;
    Load();
    EXPECT_EQ(level->state, Level::State::Loaded);
    engine::Transform* player = Find("Player");
    ASSERT_NE(player, nullptr);
    const float clampMin = ZorvStudio::ArcadeIdleSystem::GameSettings::Current().playerTransformClamp.x;
    const float clampMax = ZorvStudio::ArcadeIdleSystem::GameSettings::Current().playerTransformClamp.y;

    Swipe(100.0f);  // the first touch starts the level, the drag moves the follower 2 m right
    EXPECT_NE(level->state, Level::State::Loaded);
    // A value that fails the check after the loop, so a run that never reaches the doors cannot
    // pass.
    float xAtDoors = -100.0f;
    int frames = 0;
    // The cap of 1200 frames ends a run that gets stuck; otherwise the loop stops as soon as the
    // level leaves Started.
    for (; frames < 1200 && level->state == Level::State::Started; ++frames) {
        const float z = player->position().z;
        Step();
        // Catches the frame that crosses z = 20: going from 19.9 to 20.1 records x, while 20.1 to
        // 20.3 does not.
        if (z < 20.0f && player->position().z >= 20.0f) xAtDoors = player->position().x;
        ASSERT_GE(player->localPosition().x, clampMin - 1e-4f);
        ASSERT_LE(player->localPosition().x, clampMax + 1e-4f);
    }
    EXPECT_EQ(level->state, Level::State::BeforeSuccess)
        << "after " << frames << " frames at z " << player->position().z;
    EXPECT_GT(xAtDoors, 0.8f);
    auto* right = engine::GameObject::Find("RightDoor")->GetComponent<Runner::Door>();
    auto* left = engine::GameObject::Find("LeftDoor")->GetComponent<Runner::Door>();
    EXPECT_TRUE(right->isTriggered);
    EXPECT_TRUE(left->isTriggered);  // the pair is passed once
    EXPECT_EQ(engine::GameObject::Find("Coin1"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Coin2"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Coin3"), nullptr);  // on the left
    EXPECT_EQ(Runner::CollectibleManager::Instance()->GetCollectibleType1Amount(), 2);
    Step(30);  // the rig stops where the finish caught it
    EXPECT_LT(player->position().z, 38.0f);
    EXPECT_EQ(Errors(), "");

    // The count is on disk for the next run.
    engine->Shutdown();
    // Destroyed before Start, which would otherwise build the new engine while the old one still
    // existed.
    engine.reset();
    Start();
    auto saved =
        engine::SaveSystem::Store().Load("CollectibleData", "CollectibleData", std::vector<Runner::CurrencyItem>{});
    // The fallback passed to Load is an empty list, so this tells a missing save from a wrong
    // amount and guards the index below.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].amount, 2);
}

TEST_F(RunnerScene, ThePictureShowsThePlayerAndBothDoorsColours) {
    Load();
    Swipe(0.0f);  // starts the run without steering
    engine::Transform* rig = Find("Rig");
    // Stops short of z = 20, where the other test samples the doors, so both are still ahead of
    // the rig.
    for (int i = 0; i < 600 && rig->position().z < 12.0f; ++i) Step();
    engine::FrameRenderer renderer;
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    auto around = [&](engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        // Scales screen units to picture pixels. Screen y runs up and picture rows run down, hence
        // the flip below: on a screen 1920 high, y 480 lands on row (1920 - 480) * 960 / 1920 =
        // 720.
        const int x = static_cast<int>(s.x * kWidth / engine::Camera::screenWidth());
        const int y =
            static_cast<int>((engine::Camera::screenHeight() - s.y) * kHeight / engine::Camera::screenHeight());
        // At most 12 by 12 pixels, cut at the picture's edges. A point far outside gives a box
        // whose right is below its left, for which CountIn returns 0.
        return PictureBox{std::max(0, x - 6), std::max(0, y - 6), std::min(kWidth, x + 6), std::min(kHeight, y + 6)};
    };
    const engine::Vector3 playerAt = Find("Player")->position() + engine::Vector3(0.0f, 1.0f, 0.0f);
    // Colours are judged by the gap between channels, which tolerates shading: (60, 100, 160)
    // counts as blue, a grey never does.
    const int blue =
        CountIn(picture, around(playerAt), [](engine::Rgba8 p) { return p.b > p.r + 60 && p.b > p.g + 30; });
    const engine::Vector3 rightAt = Find("RightDoor")->position() + engine::Vector3(0.0f, -0.9f, 0.0f);
    const int green =
        CountIn(picture, around(rightAt), [](engine::Rgba8 p) { return p.g > p.r + 40 && p.g > p.b + 40; });
    const engine::Vector3 leftAt = Find("LeftDoor")->position() + engine::Vector3(0.0f, -0.9f, 0.0f);
    const int red = CountIn(picture, around(leftAt), [](engine::Rgba8 p) { return p.r > p.g + 60 && p.r > p.b + 60; });
    // 40 of the box's 144 pixels is a little over a quarter, so the aim need not be exact.
    EXPECT_GT(blue, 40);
    EXPECT_GT(green, 40);
    EXPECT_GT(red, 40);
}

struct LayoutFault {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* from;  // a text of the shipped file
    const char* to;    // what it becomes
    const char* error;
};

class RunnerLayoutFaults : public ::testing::TestWithParam<LayoutFault> {};

// One fault in the shipped file is named, and nothing is registered for it.
TEST_P(RunnerLayoutFaults, AreNamed) {
    const LayoutFault c = GetParam();
    std::ifstream in(Game::Content::ContentDataFolder() + "/levels/Runner.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The untouched file must load first; the refusal below can then be blamed on the edit alone.
    ASSERT_TRUE(
        Game::Content::RunnerLayout::Load(Game::Content::ContentDataFolder() + "/levels/Runner.json").has_value());
    // Only the first match is replaced. A text no longer in the shipped file, even through changed
    // spacing, stops the test here.
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    engine::testing::TempFolder folder;
    // Placed under "levels" because RegisterRunnerScene is given the content folder, not the file.
    WriteText(folder.path() / "levels" / "Runner.json", text);
    std::string error;
    EXPECT_FALSE(
        Game::Content::RunnerLayout::Load((folder.path() / "levels" / "Runner.json").string(), &error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Capture starts after the direct Load, so the single error expected below does not include
    // that call.
    engine::LogCapture log;
    engine::Engine engine(engine::EngineSettings{folder.path().string()});
    EXPECT_FALSE(Game::Content::Prefabs::RegisterRunnerScene(engine, folder.path().string()));
    EXPECT_FALSE(engine.scenes().registry().Contains("Runner"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

// In "oneDoor" the second door takes the first one's name, so the fault is expected at doors[1];
// "clamp" swaps the limits so that the minimum exceeds the maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerLayoutFaults,
    ::testing::Values(LayoutFault{"obstacleType", "\"Oscillation\"", "\"Swinging\"", "obstacles[0].type"},
                      LayoutFault{"clamp", "[-2.5, 2.5]", "[2.5, -2.5]", "settings.playerTransformClamp"},
                      LayoutFault{"oneDoor", "\"RightDoor\"", "\"LeftDoor\"", "doors[1].name"},
                      LayoutFault{"divideByZero", "\"Multiply\", \"factor\": 2", "\"Divide\", \"factor\": 0",
                                  "doors[1].factor"},
                      LayoutFault{"minScore", "\"minScore\": 1", "\"minScore\": 0", "platform.minScore"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
