/*
 * Checks a panel that waits one content width to the side, slides to x 0 when shown and slides
 * back when hidden. The fixture gives it content 240 wide and a 0.2 s slide before activation, so
 * the hidden place is x 240. Clicking trash erases the listed stacks and starts the hide. Waits of
 * 20 frames, a third of a second, outlast the slide.
 */
#include "engine/platform/FeedbackSequence.h"
#include "engine/ui/RectTransform.h"
#include "game/carrying/ui/TrashUI.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

class TrashUITest : public CarryingTest {
protected:
    TrashUI* trash = nullptr;
    engine::RectTransform* content = nullptr;

    void SetUp() override {
        GameObject* panel = GameObject::CreateWith<engine::RectTransform>("trash panel");
        panel->SetActive(false);
        content = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("content", panel->transform())->transform());
        content->SetSizeDelta({240.0f, 100.0f});
        auto* slide = GameObject::Create("slide")->AddComponent<engine::FeedbackPlayer>();
        slide->AddPositionStep("slide", {nullptr, 0.0f, 0.0f, 0.2f, engine::Ease::Linear});
        trash = panel->AddComponent<TrashUI>();
        trash->content = content;
        trash->showFeedbacks = slide;
        panel->SetActive(true);
        Frame();
    }
};

TEST_F(TrashUITest, StartsOutOfViewSlidesInOnceAndOut) {
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 240.0f);
    trash->Hide();  // already invisible
    Frame(20);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 240.0f);
    trash->Show();
    // The second call comes while the first slide is still under way and must not disturb it.
    trash->Show();
    Frame(20);
    EXPECT_EQ(trash->state, TrashUI::State::Visible);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    trash->Hide();
    Frame(20);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 240.0f);
}

TEST_F(TrashUITest, TrashClickErasesTheListedStacksAndHides) {
    ResourceItem* item = MakeItem(pizza);
    engine::Ref<ResourceItem> ref(item);
    // The item is put in by hand, so the list and the count have to be raised together to agree.
    player->stack->allResItems.emplace_back(item);
    ++player->stack->currentCapacity;
    trash->stacksToTrash = {player->stack};
    trash->Show();
    Frame(20);
    trash->TrashClick();
    // The state changes at once on the click, while the content still needs frames to slide out.
    EXPECT_EQ(trash->state, TrashUI::State::Invisible);
    Frame(20);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 240.0f);
    EXPECT_TRUE(player->stack->allResItems.empty());
    Frame(20);
    // The engine reference turns false once the item itself is destroyed, which proves more than
    // the stack having let go of it.
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace carrying_testing
