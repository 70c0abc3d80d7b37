/*
 * Checks how scroll popups collect their item views and how showing or hiding them affects
 * deselection by a background click. The fixture puts an input module in the scene before any
 * popup is built, and the tests compare the module's flag after each transition.
 */
#include <gtest/gtest.h>

#include "UiFakes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "framework/ui/ScrollItemView.h"
#include "framework/ui/ScrollPopup.h"
#include "framework/ui/SegmentedScrollPopup.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

struct Row : ScrollItemView<int> {
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

// The empty overrides leave AddItemView() as the one thing that fills the lists.
struct StaffScreen : SegmentedScrollPopup<int, Ref<Row>> {
    void CreateItems() override {}
    void Reload() override {}
};

struct PlainList : ScrollPopup<int> {
    void OnDisplay() override {}
    void CreateItems() override {}
    void Reload() override {}
};

struct ScrollListTest : ::testing::Test {
    uitest::Services services;
    Engine engine;
    PointerInputModule* module = nullptr;
    void SetUp() override {
        services.Register();
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        // The screens are not handed this module; they find it themselves, as the uiModule() check
        // shows.
        module = es->AddComponent<PointerInputModule>();
    }
};

TEST_F(ScrollListTest, AddItemViewMakesSegmentsAndListsEachViewOnce) {
    auto* screen = uitest::MakePopup<StaffScreen>(engine, "Staff");
    Row* row = GameObject::CreateWith<RectTransform>("Row")->AddComponent<Row>();
    screen->AddItemView(3, row);
    // The first call creates segment 3 with empty title, toggle and content; the second finds the
    // segment and the row already there and adds nothing.
    screen->AddItemView(3, row);
    ASSERT_EQ(screen->segments.count(3), 1u);
    const auto& segment = screen->segments.at(3);
    EXPECT_EQ(segment.items.size(), 1u);
    EXPECT_TRUE(segment.title.empty());
    EXPECT_FALSE(segment.toggle);
    EXPECT_FALSE(segment.content);
    EXPECT_EQ(screen->uiModule(), module);

    auto* list = uitest::MakePopup<PlainList>(engine, "List");
    list->AddItemView(7);
    list->AddItemView(7);
    list->AddItemView(8);
    EXPECT_EQ(list->items, (std::vector<int>{7, 8}));
}

TEST_F(ScrollListTest, ShowAndHideSwitchTheBackgroundClick) {
    auto* other = uitest::MakePopup(engine, "Other");
    auto* screen = uitest::MakePopup<StaffScreen>(engine, "Staff");
    other->Show();
    // Starts from off, so the true seen after Hide() must have been set by Hide().
    module->SetDeselectOnBackgroundClick(false);
    screen->Show();
    EXPECT_EQ(other->state, Popup::State::Hidden);
    EXPECT_FALSE(module->deselectOnBackgroundClick());
    screen->Hide();
    EXPECT_TRUE(module->deselectOnBackgroundClick());
    // The plain forms leave it alone, and another popup closes it through its own Hide.
    module->SetDeselectOnBackgroundClick(false);
    screen->Show(false);
    screen->Hide(false, true);
    EXPECT_FALSE(module->deselectOnBackgroundClick());
    screen->Show();
    other->Show();
    EXPECT_EQ(screen->state, Popup::State::Hidden);
    EXPECT_TRUE(module->deselectOnBackgroundClick());
}

}  // namespace
