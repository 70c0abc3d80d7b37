/*
 * Checks the promo interface: upgrade buttons, money counters, the joystick copy and the mouse
 * cursor. For the canvas tests the order matters: a test builds the canvas, its buttons or groups
 * and the settings, and only then makes the manager, which hands the settings out as it wakes.
 * From there button clicks spend from a shared wallet, and the wallet's changes come back to the
 * buttons. The joystick and the cursor need no manager and simply update with each frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/WalletFixture.h"
#include "tools/promo/CreativeButton.h"
#include "tools/promo/CreativeCanvasController.h"
#include "tools/promo/CreativeJoystick.h"
#include "tools/promo/CreativeManager.h"
#include "tools/promo/MouseFollower.h"

namespace Game::Scripts {
namespace {

using Managers::CreativeButtonData;
using Managers::CreativeButtonType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
constexpr float kFrame = 1.0f / 60.0f;

// The costs are in buying order: the button offers the first and moves to the next after each
// purchase. An empty list gives data with nothing to sell.
CreativeButtonData Upgrades(CreativeButtonType type, std::vector<int> costs) {
    CreativeButtonData data;
    data.buttonType = type;
    for (int cost : costs) data.upgrades.push_back({cost, 0.0f});
    return data;
}

struct CreativeInterfaceTest : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    std::shared_ptr<CreativeSettings> settings = std::make_shared<CreativeSettings>();
    CreativeCanvasController* canvas = nullptr;
    engine::GameObject* sunk = nullptr;

    // The body runs after the members are built, so the engine already exists when the wallet is
    // made. The wallet starts at 0, which the totals in the tests rely on.
    CreativeInterfaceTest() { game_testing::MakeWallet({}); }

    struct ButtonParts {
        CreativeButton* button;
        engine::Button* click;
        engine::TextMeshProUGUI* cost;
        engine::GameObject* icon;
        engine::Transform* punch;
    };
    // Builds the button with its parts wired but without data, so it shows no cost until a manager
    // wakes. The number in the name is the enum value, so Type1 becomes Button0.
    ButtonParts MakeButton(CreativeButtonType type) {
        auto* go = engine::GameObject::Create("Button" + std::to_string(static_cast<int>(type)));
        auto* b = go->AddComponent<CreativeButton>();
        b->creativeButtonType = type;
        ButtonParts parts{b, go->AddComponent<engine::Button>(),
                          engine::GameObject::Create("Cost", go->transform())->AddComponent<engine::TextMeshProUGUI>(),
                          engine::GameObject::Create("Icon", go->transform()),
                          engine::GameObject::Create("Punch", go->transform())->transform()};
        b->button = parts.click;
        b->costText = parts.cost;
        b->currencyIconParent = parts.icon;
        b->scalePunchTransform = parts.punch;
        return parts;
    }
    // The manager on an inactive object, so its settings and canvas are in place before it wakes.
    CreativeManager* MakeManager() {
        auto* go = engine::GameObject::Create("CreativeManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<CreativeManager>();
        manager->item = settings;
        manager->references.creativeCanvasController = canvas;
        // The manager does its setup inside this call, so callers can check the buttons at once
        // without running a frame. Buttons or data added later would miss it.
        go->SetActive(true);
        return manager;
    }
    void Step(int frames = 1) { engine->Run(frames, kFrame); }
};

TEST_F(CreativeInterfaceTest, UpgradeButtonsCountUpToMaxAndStayDisabled) {
    IdleInventory::EarnMoney(1000);
    canvas = engine::GameObject::Create("CreativeCanvas")->AddComponent<CreativeCanvasController>();
    ButtonParts parts = MakeButton(CreativeButtonType::Type1);
    canvas->buttons = {parts.button};
    settings->UI.buttonData = {Upgrades(CreativeButtonType::Type1, {100, 250})};
    MakeManager();
    EXPECT_EQ(parts.cost->text(), "100");
    EXPECT_TRUE(parts.click->interactable());

    // OnButtonClick is called directly, past the interactable flag, so the button's own checks are
    // tested too. The money goes 1000 - 100 = 900, then 900 - 250 = 650.
    parts.button->OnButtonClick();
    EXPECT_EQ(IdleInventory::TotalMoney(), 900);
    EXPECT_EQ(parts.cost->text(), "250");
    parts.button->OnButtonClick();
    EXPECT_EQ(IdleInventory::TotalMoney(), 650);
    EXPECT_EQ(parts.cost->text(), "MAX");
    EXPECT_FALSE(parts.icon->activeSelf());
    EXPECT_FALSE(parts.click->interactable());
    // Without the MAX state this much money would switch the button on again, as the re-check
    // would only compare amounts.
    IdleInventory::EarnMoney(5000);  // the wallet's events re-check it
    EXPECT_FALSE(parts.click->interactable());
    // A click at MAX must cost nothing: 650 + 5000 stays 5650.
    parts.button->OnButtonClick();
    EXPECT_EQ(IdleInventory::TotalMoney(), 5650);
}

TEST_F(CreativeInterfaceTest, ShortOfMoneyOnlyPulses) {
    canvas = engine::GameObject::Create("CreativeCanvas")->AddComponent<CreativeCanvasController>();
    ButtonParts parts = MakeButton(CreativeButtonType::Type2);
    canvas->buttons = {parts.button};
    settings->UI.buttonData = {Upgrades(CreativeButtonType::Type2, {100})};
    settings->UI.clickScaleValue = 0.5f;
    settings->UI.clickScaleDuration = 0.2f;
    MakeManager();
    EXPECT_FALSE(parts.click->interactable());
    // One short of the price, so the click has to leave both the money and the cost as they are.
    IdleInventory::EarnMoney(99);
    parts.button->OnButtonClick();
    EXPECT_EQ(IdleInventory::TotalMoney(), 99);
    EXPECT_EQ(parts.cost->text(), "100");
    // Twelve frames are 0.2 s, the set duration, and the button is still clearly smaller. Twenty
    // more give it time to return to exactly 1.
    Step(12);
    EXPECT_LT(parts.punch->localScale().x, 0.9f);
    Step(20);
    EXPECT_FLOAT_EQ(parts.punch->localScale().x, 1.0f);
    // Brings the total to exactly 100: having just the price is enough, and the wallet's change
    // alone enables the button.
    IdleInventory::EarnMoney(1);
    EXPECT_TRUE(parts.click->interactable());
}

TEST_F(CreativeInterfaceTest, ButtonsWithoutUsableDataAreHiddenAndASecondOfOneTypeIsRefused) {
    canvas = engine::GameObject::Create("CreativeCanvas")->AddComponent<CreativeCanvasController>();
    ButtonParts disabled = MakeButton(CreativeButtonType::Type1);
    ButtonParts empty = MakeButton(CreativeButtonType::Type2);
    ButtonParts noData = MakeButton(CreativeButtonType::Type3);
    // This button has none of its parts wired, so it must be turned away before anything tries to
    // use them.
    auto* duplicate = engine::GameObject::Create("Again")->AddComponent<CreativeButton>();
    duplicate->creativeButtonType = CreativeButtonType::Type1;
    canvas->buttons = {disabled.button, empty.button, noData.button, duplicate};
    CreativeButtonData off = Upgrades(CreativeButtonType::Type1, {10});
    off.isDisabled = true;
    // Three ways to have nothing usable: Type1 is switched off, Type2 has no upgrades and Type3
    // has no entry at all.
    settings->UI.buttonData = {off, Upgrades(CreativeButtonType::Type2, {})};
    MakeManager();
    EXPECT_FALSE(disabled.button->gameObject()->activeSelf());
    EXPECT_FALSE(empty.button->gameObject()->activeSelf());
    EXPECT_FALSE(noData.button->gameObject()->activeSelf());
    // The refused button is left visible, unlike the three hidden ones. Type1 counts as taken even
    // though its first button is hidden, and its enum value is the 0 in the log.
    EXPECT_TRUE(duplicate->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("second button of type 0"));
    IdleInventory::EarnMoney(100);  // hidden buttons do not listen
    EXPECT_EQ(disabled.cost->text(), "");
}

TEST_F(CreativeInterfaceTest, TheChosenMoneyGroupAloneShowsItsFolder) {
    canvas = engine::GameObject::Create("CreativeCanvas")->AddComponent<CreativeCanvasController>();
    MoneyUIGroup* groups[2];
    engine::GameObject* folders[2];
    for (int i = 0; i < 2; ++i) {
        groups[i] = engine::GameObject::Create("Money" + std::to_string(i))->AddComponent<MoneyUIGroup>();
        folders[i] = engine::GameObject::Create("Folder", groups[i]->transform());
        groups[i]->parentFolder = folders[i];
    }
    canvas->moneyGroups = {groups[0], groups[1]};
    // An index into moneyGroups, counted from 0, so 1 picks the second group and 2 is past the
    // end.
    settings->UI.moneyUI = 1;
    CreativeManager* manager = MakeManager();
    EXPECT_EQ(canvas->GetTransform(), groups[1]);
    EXPECT_FALSE(folders[0]->activeSelf());
    EXPECT_TRUE(folders[1]->activeSelf());
    settings->UI.moneyUI = 2;
    // GetTransform does more than look up: it also updates which folder shows. With no group at
    // index 2 it returns null and hides both, though ApplyValues has not run since the change.
    EXPECT_EQ(canvas->GetTransform(), nullptr);
    EXPECT_FALSE(folders[0]->activeSelf());
    EXPECT_FALSE(folders[1]->activeSelf());
    // Applying the settings with no valid group must carry on and leave a log entry, not use the
    // null result.
    EXPECT_NO_THROW(manager->ApplyValues(CreativeSettingType::UI));
    EXPECT_TRUE(log.Contains("no money counter group 2"));
}

TEST_F(CreativeInterfaceTest, JoystickCopyMirrorsTheKnobWhileTheRealImageShows) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* real = engine::GameObject::Create("Real", canvasObject->transform());
    auto* realImage = real->AddComponent<engine::Image>();
    auto* realKnob = engine::GameObject::Create("RealKnob", real->transform())->AddComponent<engine::RectTransform>();
    auto* copy = engine::GameObject::Create("Copy", canvasObject->transform())->AddComponent<CreativeJoystick>();
    auto* child = engine::GameObject::Create("Visible", copy->transform());
    auto* knob = engine::GameObject::Create("Knob", child->transform())->AddComponent<engine::RectTransform>();
    // What gets hidden is a child and not the copy itself, so the component stays active and can
    // follow the real image in later frames.
    copy->childObject = child;
    copy->innerRectTransform = knob;
    copy->followRectTransform = realKnob;
    copy->followImage = realImage;
    realKnob->SetLocalPosition({12, -5, 0});
    Step();
    // The knob takes over the local position, so the copy can stand elsewhere on the canvas and
    // still show the same deflection.
    EXPECT_EQ(knob->localPosition(), (engine::Vector3{12, -5, 0}));
    EXPECT_TRUE(child->activeSelf());
    // Only the image component is switched off; its object stays active, so the copy must watch
    // the component.
    realImage->SetEnabled(false);
    Step();
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(CreativeInterfaceTest, CursorJumpsOrLerpsToTheMouseAndTaps) {
    auto* cursor = engine::GameObject::Create("Cursor")->AddComponent<MouseFollower>();
    auto* pulse = engine::GameObject::Create("Pulse", cursor->transform())->transform();
    cursor->scaleParent = pulse;
    cursor->settings.offset = {10, 0, 0};
    engine->GetSubsystem<engine::InputSystem>().device().SetMousePosition({100, 50});
    Step();
    // Without lerping the cursor lands on mouse plus offset in one frame: 100 + 10 = 110.
    EXPECT_EQ(cursor->transform()->position(), (engine::Vector3{110, 50, 0}));
    cursor->settings.useLerp = true;
    // A share of the gap per frame, not scaled by frame time. The target is 200 + 10 = 210, and
    // half the way there from 110 is 160.
    cursor->settings.lerpValue = 0.5f;
    engine->GetSubsystem<engine::InputSystem>().device().SetMousePosition({200, 50});
    Step();
    EXPECT_EQ(cursor->transform()->position(), (engine::Vector3{160, 50, 0}));

    cursor->PlayHandAnimation();
    // KillById returns how many tweens it stopped, so a count above 0 shows that the tap was
    // running under this id. It also ends the tween before the test does.
    EXPECT_GT(engine::Tweens::KillById(MouseFollower::kTapTweenId), 0);
}

}  // namespace
}  // namespace Game::Scripts
