/*
 * Covers the smaller interface parts: the panel hierarchy, popup helpers, a segmented popup, a
 * loading button and a range field. Each test builds its own object tree in code, assigns the
 * fields a designer would set, and runs frames where start-up code or timers are involved.
 * Handlers are attached before the first frame, because start events are raised there. The popup
 * manager ties several of these parts together: it regroups transforms at start and logs the open
 * surfaces on request.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UiFakes.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/AsyncButton.h"
#include "framework/ui/Panel.h"
#include "framework/ui/PanelFader.h"
#include "framework/ui/PopupHelper.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupOpener.h"
#include "framework/ui/RangeInputField.h"
#include "framework/ui/SegmentedScrollPopup.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

struct PanelTest : ::testing::Test {
    // Comes before the engine so that it is destroyed after it and outlives the interface objects
    // that use the fakes.
    uitest::Services services;
    Engine engine;
    void SetUp() override { services.Register(); }
};

TEST_F(PanelTest, PanelFindsItsParentAndChildPanelsAtStart) {
    GameObject* root = GameObject::CreateWith<RectTransform>("Menu");
    auto* menu = root->AddComponent<Panel>();
    auto* first = GameObject::CreateWith<RectTransform>("First", root->transform())->AddComponent<Panel>();
    // Has no Panel component and must be left out, so the children of Menu are First and Second,
    // in sibling order.
    GameObject::CreateWith<RectTransform>("Plain", root->transform());
    auto* second = GameObject::CreateWith<RectTransform>("Second", root->transform())->AddComponent<Panel>();
    // Parent and children are looked up in the start step, so they are not valid before this
    // frame.
    engine.Step(0.1f);
    ASSERT_EQ(menu->children.size(), 2u);
    EXPECT_EQ(menu->children[0].Get(), first);
    EXPECT_EQ(menu->children[1].Get(), second);
    EXPECT_FALSE(menu->parent);
    EXPECT_EQ(first->parent.Get(), menu);
    EXPECT_TRUE(first->children.empty());
    first->Hide();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    first->Display();
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(PanelTest, HelperOpenerAndRegistryStart) {
    auto* popup = uitest::MakePopup(engine, "Shop");
    GameObject* target = GameObject::Create("Target");
    GameObject* item = GameObject::Create("Item");
    item->transform()->SetPosition(Vector3(3, 0, 0));
    target->transform()->SetPosition(Vector3(1, 0, 0));
    // The first transform of the pair is moved under the second when the manager starts.
    PopupManager::Instance()->transformGroups.push_back({item->transform(), target->transform()});
    auto* helper = GameObject::Create("Helper")->AddComponent<PopupHelper>();
    int started = 0;
    // Attached before a frame runs; the count of 1 after three frames shows that the event is
    // raised once, not per frame.
    helper->onStart.Attach([&] { ++started; });
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popup = popup;
    GameObject* content = GameObject::Create("Content");
    content->SetActive(false);
    opener->content = content;
    engine.Run(3, 0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(item->transform()->parent(), target->transform());
    // The move keeps the world position: under a parent at 1 the item still stands at 3, so its
    // local x becomes 2.
    EXPECT_FLOAT_EQ(item->transform()->position().x, 3.0f);
    opener->ShowPopup();
    opener->OpenContent();
    EXPECT_EQ(popup->state, Popup::State::Showing);
    EXPECT_TRUE(content->activeSelf());
}

TEST_F(PanelTest, DebugOpenPanelsLogsEachListedSurfaceAfterThreeSeconds) {
    LogCapture log;
    PopupManager* manager = PopupManager::Instance();
    manager->DebugOpenPanels();
    // 31 frames of 0.1 s pass the three-second delay; with no surface open, the finished report
    // writes nothing.
    engine.Run(31, 0.1f);
    EXPECT_EQ(log.CountLevel(LogLevel::Info), 0);
    auto* popup = uitest::MakePopup(engine, "Shop");
    // A critical popup goes to a list of its own, so this also checks that the report covers that
    // list.
    popup->isCritical = true;
    popup->Show();
    manager->DebugOpenPanels();
    // After 2.9 s the report is still pending; two more frames bring it to 3.1 s and past the
    // delay.
    engine.Run(29, 0.1f);
    EXPECT_EQ(log.Count("Shop"), 0);
    engine.Run(2, 0.1f);
    EXPECT_EQ(log.Count("Shop", LogLevel::Info), 1);
    EXPECT_EQ(manager->criticalPopups.size(), 1u);
}

// The smallest concrete version: the overrides only make the class instantiable, and the test uses
// what the base does by itself.
struct Tabs : SegmentedScrollPopup<int, int> {
    void CreateItems() override {}
    void Reload() override {}
};

TEST_F(PanelTest, SegmentedPopupTakesTheToggleGroupOfItsPrototype) {
    GameObject* groupObject = GameObject::CreateWith<RectTransform>("Group");
    auto* group = groupObject->AddComponent<ToggleGroup>();
    auto* prototype = GameObject::CreateWith<RectTransform>("Tab", groupObject->transform())->AddComponent<Toggle>();
    prototype->SetGroup(group);
    // The prototype is assigned through the callback while the popup is built, since the group is
    // taken from it and not set directly.
    auto* tabs = uitest::MakePopup<Tabs>(engine, "Tabs", [&](Tabs* t) { t->togglePrototype = prototype; });
    EXPECT_EQ(tabs->ToggleGroup(), group);
    EXPECT_EQ(tabs->uiModule(), nullptr);  // no event system: the option is simply left alone
    tabs->Show();
    EXPECT_EQ(tabs->state, Popup::State::Showing);
    tabs->Hide();
    EXPECT_EQ(tabs->state, Popup::State::Hidden);
}

TEST_F(PanelTest, AsyncButtonLoadsThenReportsItsLabel) {
    AsyncButton* async = nullptr;
    GameObject* loader = nullptr;
    Button* button = nullptr;
    {
        // Lives in its own block so that the batch closes, with all fields assigned, before the
        // handlers are attached and the first frame runs.
        Engine::BuildBatch batch(engine);
        GameObject* root = GameObject::CreateWith<RectTransform>("Token");
        button = root->AddComponent<Button>();
        loader = GameObject::CreateWith<RectTransform>("Spinner", root->transform());
        auto* icon = GameObject::CreateWith<RectTransform>("Icon", root->transform())->AddComponent<Image>();
        auto* label =
            GameObject::CreateWith<RectTransform>("Label", root->transform())->AddComponent<TextMeshProUGUI>();
        // Placeholder text that loading has to clear; the empty label after the first frame proves
        // that it did.
        label->SetText("designer text");
        async = root->AddComponent<AsyncButton>();
        async->button = button;
        async->loader = loader;
        async->icon = icon;
        async->label = label;
    }
    int starts = 0, finishes = 0;
    std::optional<std::string> clicked;
    async->StartLoading.Attach([&] { ++starts; });
    async->FinishLoading.Attach([&] { ++finishes; });
    async->ButtonClicked.Attach([&](const std::optional<std::string>& t) { clicked = t; });
    engine.Step(0.1f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(loader->activeSelf());
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(async->icon->gameObject()->activeSelf());
    EXPECT_EQ(async->label->text(), "");
    // The text arrives while loading is still in progress and must survive the finish, because the
    // click below reports it.
    async->SetText("token-42");
    async->OnFinishLoading();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(loader->activeSelf());
    EXPECT_TRUE(button->interactable());
    async->ButtonClick();
    EXPECT_EQ(clicked, std::optional<std::string>("token-42"));
    // Half a second is enough for the icon's colour change after the click to run there and back.
    engine.Run(5, 0.1f);
    EXPECT_FLOAT_EQ(async->icon->color().g, 1.0f);  // back to its colour after there and back
    EXPECT_FLOAT_EQ(async->icon->color().r, 1.0f);
}

TEST_F(PanelTest, RangeInputFieldIgnoresInitialValuesInAReleaseBuild) {
    // Switched off before the field is created, so the initial value is refused however early the
    // field reads the setting.
    PlatformSystem::Current().app().settings().developmentBuild = false;
    GameObject* root = GameObject::CreateWith<RectTransform>("Range");
    auto* slider = GameObject::CreateWith<RectTransform>("Slider", root->transform())->AddComponent<Slider>();
    auto* field = root->AddComponent<RangeInputField>();
    field->slider = slider;
    // Had it been accepted, both field and slider would read 0.7; they stay at 0.
    field->SetInitialValue(0.7f);
    EXPECT_EQ(field->Value(), 0.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    // Resetting also gives 0, so the refused 0.7 was not stored as the value to go back to either.
    field->OnResetButtonClick();
    EXPECT_EQ(field->Value(), 0.0f);
}

}  // namespace
