// A tester's way into the developer panel as a player takes it: the HUD's editor button, the
// hourly code typed on the PIN view, the panel's buttons, its picture and a reset of all saves.
#include <chrono>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/SaveSystem.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "game/buildings/Building.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/Machine.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/menus/GamePanel.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/GameManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "sdk/core/VestrelCore.h"
#include "services/developer/EditorPanel.h"
#include "services/developer/InGameHack.h"
#include "services/testers/RemoteDebugger.h"
#include "services/testers/TesterCode.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using engine::testing::LoopbackHttpServer;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
namespace RC = ZorvStudio::RemoteConfigs;

namespace {

// Takes a listed device through the developer panel by tapping real buttons and typing the hour's
// code. Enter starts a boot with a fixed clock, and OpenPanel goes from the HUD to the panel,
// passing the PIN view only while the debugger has not yet permitted the tester. The game and the
// test work out the code from the same secret and the same time, so those two must stay in step.
// Panel state is reached through singletons, so the helpers need a running boot. The install
// folder outlives a boot, which lets the reset test start the game twice on it.
constexpr const char* kSecret = "boot-test-key";

// 2026-12-27 16:20 UTC.
engine::SystemTime Now() { return engine::SystemTime{} + std::chrono::seconds(1798387200 + 20 * 60); }

class TesterPanelBoot : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    LoopbackHttpServer server;

    TesterPanelBoot() {
        server.SetDefault(LoopbackHttpServer::Status(204));
        // The server's address is known only at run time, so it is spliced between the raw
        // literals. The secret is the one the tests pass to TesterCode::For; with another one here
        // the typed code would be refused.
        WriteText(folder.path() / "account.json",
                  R"({"vestrel": {"appId": "app-1", "appSecret": "s3cr3t", "baseAddress": ")" + server.url("/v2") +
                      R"("}, "tester": {"codeSecret": ")" + std::string(kSecret) + R"("}})");
        // The remote values are strings that themselves hold JSON, hence the escaped quotes inside
        // the raw literal. The id under premium_users equals advertisingId, which makes this
        // device a listed one. The two must change together.
        WriteText(folder.path() / "platform.json",
                  R"({"attribution": {"advertisingId": "ad-1"},
                      "remoteConfig": {"remoteValues": {"app_version_group": "{}", "premium_users": "{\"t\": \"ad-1\"}"}}})");
    }

    std::unique_ptr<Boot> Enter() {
        // Queued here and not in the constructor, because each boot needs its own answer and the
        // reset test boots twice.
        server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
        // Fixes the clock to the time the tests use for the code. Twenty minutes past the hour
        // keeps it well away from the change to the next code.
        auto boot = std::make_unique<Boot>(folder, [] { engine::Clock::SetUtcNow(Now()); });
        // EXPECT and not ASSERT, since gtest's fatal assertions cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(boot->RunUntilInLevel(600)) << "after " << boot->frames << " frames";
        boot->Run(200);
        return boot;
    }

    static engine::InputDevice& Device(Boot& boot) { return boot.engine->GetSubsystem<engine::InputSystem>().device(); }

    static bool Tap(Boot& boot, engine::GameObject* go) {
        // A missing or hidden object gives false instead of a tap, so asserting on Tap also proves
        // that the button exists and is showing.
        if (!go || !go->activeInHierarchy()) return false;
        return TapRect(Device(boot), *static_cast<engine::RectTransform*>(go->transform()), [&boot] { boot.Run(1); });
    }

    static Game::Scripts::EditorPanel* Panel() {
        auto* menu = Game::Scripts::MenuManager::Instance();
        return menu ? dynamic_cast<Game::Scripts::EditorPanel*>(menu->editorPanel.Get()) : nullptr;
    }

    static engine::GameObject* Button(const char* name) {
        Game::Scripts::EditorPanel* panel = Panel();
        // Searches the panel's direct children only, so a button nested deeper is not found. The
        // panel must exist by now. An unknown name gives null, which Tap turns into false.
        for (engine::Transform* child : panel->transform()->children())
            if (child->gameObject()->name() == name) return child->gameObject();
        return nullptr;
    }

    // The hour's code, typed as the keyboard hands characters over.
    static void Type(const std::string& code) {
        engine::InputField* field = RC::RemoteDebugger::Existing()->pinUI.inputField.Get();
        // Each character goes in as its own string, so a code of four digits makes four separate
        // calls, like four key presses.
        for (char c : code) field->AppendText(std::string(1, c));
    }

    // From the HUD's editor button to the open panel.
    void OpenPanel(Boot& boot) {
        auto* gamePanel =
            dynamic_cast<Game::Scripts::GamePanel*>(LevelManager::Instance()->CurrentLevel()->gamePanel.Get());
        ASSERT_NE(gamePanel, nullptr);
        engine::GameObject* editor = gamePanel->editorButton.Get();
        ASSERT_TRUE(editor && editor->activeInHierarchy()) << "a listed device sees the editor button";
        RC::RemoteDebugger* debugger = RC::RemoteDebugger::Existing();
        // Read before the tap, because it decides what the tap opens. The first opening in a boot
        // goes through the PIN view; once permitted, the same button leads straight to the panel.
        const bool permitted = debugger->Status() == RC::RemoteDebuggerStatus::Permitted;
        ASSERT_TRUE(Tap(boot, editor));
        if (!permitted) {
            ASSERT_TRUE(debugger->content->activeInHierarchy()) << "the PIN view opens";
            Type(RC::TesterCode::For(kSecret, Now()));
            boot.Run(1);
        }
        ASSERT_TRUE(Panel()->gameObject()->activeInHierarchy());
    }
};

TEST_F(TesterPanelBoot, TheHoursCodeOpensThePanelWhoseButtonsCreditTheWalletAndCloseResumes) {
    auto boot = Enter();
    EXPECT_FALSE(boot->log.Contains("ShellSeams.testerAccess"));
    EXPECT_EQ(boot->log.Count("(8 of 8)"), 1);

    auto* gamePanel =
        dynamic_cast<Game::Scripts::GamePanel*>(LevelManager::Instance()->CurrentLevel()->gamePanel.Get());
    ASSERT_TRUE(Tap(*boot, gamePanel->editorButton.Get()));
    RC::RemoteDebugger* debugger = RC::RemoteDebugger::Existing();
    ASSERT_TRUE(debugger->content->activeInHierarchy());
    const std::string code = RC::TesterCode::For(kSecret, Now());
    // Guarantees a wrong code: 0000 as a rule, and 0001 in the hour whose code happens to be 0000.
    Type(code == "0000" ? "0001" : "0000");
    boot->Run(40);
    EXPECT_TRUE(debugger->content->activeInHierarchy()) << "a wrong code leaves the view open";
    EXPECT_EQ(debugger->pinUI.inputField->text(), "");
    // Index 3 is the fourth pad, the last one the wrong code reached, so the whole entry has been
    // cleared.
    EXPECT_EQ(debugger->pinUI.numPads[3]->text(), "");
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());

    // Typed into the view that is still open, so a wrong attempt must not block the next one.
    Type(code);
    boot->Run(1);
    EXPECT_FALSE(debugger->content->activeInHierarchy());
    ASSERT_TRUE(Panel()->gameObject()->activeInHierarchy());
    // The game stands still while the panel is open, yet the taps below must still work at a time
    // scale of zero.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    const int money = IdleInventory::TotalMoney(), tickets = IdleInventory::TotalTicket();
    ASSERT_TRUE(Tap(*boot, Button("AddMoney")));
    ASSERT_TRUE(Tap(*boot, Button("AddTicket")));
    EXPECT_EQ(IdleInventory::TotalMoney() - money, 7500);
    EXPECT_EQ(IdleInventory::TotalTicket() - tickets, 5);

    constexpr int kWidth = 540, kHeight = 960;
    engine::FrameRenderer renderer;
    engine::Picture open = renderer.Render(kWidth, kHeight);
    for (const char* name : {"AddMoney", "UseInGameHack", "ResetData", "LoadLevel"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(Bright(open, BoxOf(*static_cast<engine::RectTransform*>(Button(name)->transform()), open)), 15)
            << "no label text";
    }

    ASSERT_TRUE(Tap(*boot, Button("EditorClose")));
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());
    // Closing restores the manager's default scale, which need not be 1.
    EXPECT_EQ(engine::Time::timeScale(), Game::Scripts::Managers::GameManager::Instance()->DefaultTimeScale());
}

TEST_F(TesterPanelBoot, TheLevelsCheatsJumpToTheCafeAndBoostTheHall) {
    auto boot = Enter();
    OpenPanel(*boot);
    auto* hack = Game::Scripts::InGameHack::Existing();
    ASSERT_NE(hack, nullptr);
    ASSERT_NE(hack->playerRefs.Get(), nullptr);
    Game::Scripts::PlayerBrain* brain = hack->playerRefs->playerBrain.Get();
    // Kept for the last step, where JumpStartPoint must bring the chef back here.
    const engine::Vector3 start = brain->transform()->position();
    const int money = IdleInventory::TotalMoney();

    ASSERT_TRUE(Tap(*boot, Button("JumpCafe")));
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());
    // Only x and z are compared, so the chef's height above the jump point does not matter.
    EXPECT_NEAR(brain->transform()->position().x, hack->jumpPoint->position().x, 0.5f);
    EXPECT_NEAR(brain->transform()->position().z, hack->jumpPoint->position().z, 0.5f);
    EXPECT_TRUE(hack->cafeBuilding->isAvailable || hack->cafeBuilding->IsUnlocked());
    EXPECT_EQ(IdleInventory::TotalMoney() - money, hack->item->earnMoneyAmount);

    // The jump closed the panel, so it has to be opened again before the next button.
    OpenPanel(*boot);
    ASSERT_TRUE(Tap(*boot, Button("UseInGameHack")));
    // The list must hold something before front() is called on it. The same check on the producers
    // keeps the loop below from passing without comparing anything.
    ASSERT_FALSE(hack->machines.empty());
    EXPECT_EQ(hack->machines.front()->pizzaTime, hack->item->machineTakeDuration);
    ASSERT_FALSE(hack->producers.empty());
    for (const auto& producer : hack->producers) EXPECT_EQ(producer->duration(), hack->item->producerSpeed);
    EXPECT_EQ(brain->forwardSpeed, hack->item->playerSpeed);
    for (const auto& building : hack->debugBuildings)
        EXPECT_TRUE(building->isAvailable || building->IsUnlocked()) << building->gameObject()->name();

    OpenPanel(*boot);
    // Cleared so that the counts below cover only what this tap logs.
    boot->log.Clear();
    ASSERT_TRUE(Tap(*boot, Button("LogDebugs")));
    ASSERT_EQ(boot->log.Count("Forward Speed: "), 1);
    ASSERT_EQ(boot->log.Count("AppLovinMaxManager.Instance.IsAdsOff:False\nIsPremiumUser: True\n"), 1);
    // Gives the index of the first entry holding the text, or the number of entries if none does.
    // The counts above have already shown that both texts are there.
    auto at = [&boot](const char* text) {
        const auto& entries = boot->log.entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].message.find(text) != std::string::npos) return i;
        return entries.size();
    };
    EXPECT_LT(at("Forward Speed: "), at("IsAdsOff:")) << "the speeds come first";

    // The panel is not opened again here, so LogDebugs must have left it open; otherwise this tap
    // would return false.
    ASSERT_TRUE(Tap(*boot, Button("JumpStartPoint")));
    EXPECT_NEAR(brain->transform()->position().x, start.x, 0.5f);
    EXPECT_NEAR(brain->transform()->position().z, start.z, 0.5f);
}

TEST_F(TesterPanelBoot, AResetMakesTheNextStartAFreshInstall) {
    {
        // This boot ends with the block, before the second one starts on the same folder.
        auto boot = Enter();
        OpenPanel(*boot);
        // Puts money in the wallet first; without it, the zero balance after the restart would
        // prove nothing about the reset.
        ASSERT_TRUE(Tap(*boot, Button("AddMoney")));
        ASSERT_TRUE(Tap(*boot, Button("ResetData")));
        boot->Run(5);
    }
    // The reset must spare the two settings files. Only the constructor writes them, and the
    // second boot reads them again.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "account.json"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "platform.json"));
    auto boot = Enter();
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    auto* onboarding = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(onboarding->tutorialText->text(), "PICK UP THE MONEY");
    EXPECT_TRUE(Vestrel::KeptSingleton<Vestrel::VestrelCore>::Instance()->isFirstOpen);
}

}  // namespace
