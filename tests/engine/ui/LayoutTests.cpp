/*
 * Checks where horizontal and vertical layout groups put their children and how large they make
 * them. The fixture supplies a row of known size, and a helper adds a group with three boxes to
 * it; each test then changes settings, lets a frame or a forced rebuild run the layout, and
 * compares screen rectangles. Screen y grows upwards, so distances from the top are subtracted
 * from the row's upper edge at 300.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

struct LayoutTest : UiTest {
    RectTransform* canvas = MakeCanvas();
    RectTransform* row = Box("Row", canvas, 100, 100, 600, 200);  // (100, 100) to (700, 300)
    std::vector<RectTransform*> kids;

    // Starts with size control and forced expansion off, so the boxes keep their own sizes and a
    // test turns on just what it needs. Call it once per test: each call adds another group and
    // three more kids.
    template <typename G>
    G* Group() {
        auto* g = row->gameObject()->AddComponent<G>();
        g->SetSpacing(10);
        // The order is left, right, top, bottom. That leaves 600 - 25 = 575 by 200 - 10 = 190 for
        // the children.
        g->SetPadding({20, 5, 7, 3});
        g->SetChildControlWidth(false);
        g->SetChildControlHeight(false);
        g->SetChildForceExpandWidth(false);
        g->SetChildForceExpandHeight(false);
        for (Vector2 size : {Vector2(100, 50), Vector2(80, 40), Vector2(60, 30)})
            kids.push_back(Box("Kid", row, 0, 0, size.x, size.y));
        return g;
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesActiveChildrenWithSpacingAndPadding) {
    Group<HorizontalLayoutGroup>();
    Frame();
    // From the left padding along, each spacing apart; hung from the top padding.
    EXPECT_EQ(kids[0]->GetScreenRect(), Rect(120, 300 - 7 - 50, 100, 50));
    EXPECT_EQ(kids[1]->GetScreenRect(), Rect(230, 300 - 7 - 40, 80, 40));
    EXPECT_EQ(kids[2]->GetScreenRect(), Rect(320, 300 - 7 - 30, 60, 30));

    // An inactive child gives up its spacing along with its width, so the third box moves from 320
    // to 230, where the second one stood.
    kids[1]->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(kids[0]->GetScreenRect(), Rect(120, 243, 100, 50));
    EXPECT_EQ(kids[2]->GetScreenRect(), Rect(230, 263, 60, 30));
}

TEST_F(LayoutTest, VerticalGroupPlacesActiveChildrenWithSpacingAndPadding) {
    Group<VerticalLayoutGroup>();
    Frame();
    EXPECT_EQ(kids[0]->GetScreenRect(), Rect(120, 300 - 7 - 50, 100, 50));
    // Each box hangs 10 below the bottom edge of the one before: 243 - 10 - 40 = 193, and from
    // there 193 - 10 - 30 = 153.
    EXPECT_EQ(kids[1]->GetScreenRect(), Rect(120, 243 - 10 - 40, 80, 40));
    EXPECT_EQ(kids[2]->GetScreenRect(), Rect(120, 193 - 10 - 30, 60, 30));

    kids[0]->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(kids[1]->GetScreenRect(), Rect(120, 253, 80, 40));
    EXPECT_EQ(kids[2]->GetScreenRect(), Rect(120, 213, 60, 30));
}

TEST_F(LayoutTest, AlignmentCentresTheRowInTheRoomLeft) {
    auto* g = Group<HorizontalLayoutGroup>();
    g->SetChildAlignment(TextAnchor::MiddleCenter);
    // The forced rebuild places the children right away, so no frame is needed before reading
    // them.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 260 wide with spacing; the inner room is 575 wide starting at 20: (575 - 260) / 2 spare each side.
    float left = 100 + 20 + (575 - 260) / 2.0f;
    EXPECT_EQ(kids[0]->GetScreenRect(), Rect(left, 100 + 3 + (190 - 50) / 2.0f, 100, 50));
    EXPECT_FLOAT_EQ(kids[2]->GetScreenRect().x, left + 200);
}

TEST_F(LayoutTest, ControlledSizesShareTheRoomByPreferredAndFlexibleSizes) {
    auto* g = Group<HorizontalLayoutGroup>();
    g->SetChildControlWidth(true);
    g->SetChildControlHeight(true);
    g->SetChildForceExpandHeight(true);
    auto* fixed = kids[0]->gameObject()->AddComponent<LayoutElement>();
    fixed->SetPreferredWidth(200);
    kids[1]->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    kids[2]->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(3);
    auto* ignored = Box("Ignored", row, 5, 5, 10, 10);
    // If this child were counted, a third spacing would leave 345 to share instead of 355. It must
    // also keep the place it was given, 5 in from the row's corner.
    ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Frame();
    // 575 of room: 200 preferred and 20 of spacing leave 355 for flexible shares 1 : 3.
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 200);
    EXPECT_FLOAT_EQ(kids[1]->rect().width, 355 / 4.0f);
    EXPECT_FLOAT_EQ(kids[2]->rect().width, 355 * 3 / 4.0f);
    // 200 + 88.75 + 266.25 and two gaps of 10 make exactly 575, so the last box ends at the right
    // padding.
    EXPECT_FLOAT_EQ(kids[2]->GetScreenRect().xMax(), 100 + 600 - 5);
    EXPECT_FLOAT_EQ(kids[1]->rect().height, 190) << "force expand fills the height";
    EXPECT_EQ(ignored->GetScreenRect(), Rect(105, 105, 10, 10));
}

TEST_F(LayoutTest, NestedGroupReportsItsSizeToTheOuterOne) {
    auto* outer = canvas->gameObject()->AddComponent<VerticalLayoutGroup>();
    outer->SetChildControlHeight(true);
    outer->SetChildForceExpandHeight(false);
    outer->SetChildControlWidth(false);
    auto* inner = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    inner->SetPadding({0, 0, 10, 10});
    inner->SetChildControlHeight(false);
    inner->SetChildForceExpandHeight(false);
    Box("Tall", row, 0, 0, 50, 120);
    Frame();
    // The row starts out 200 high. The outer group controls heights and sets it to what the inner
    // group asks for: 120 for the box plus 10 above and 10 below.
    EXPECT_FLOAT_EQ(row->rect().height, 140) << "the tallest child and the padding";
    EXPECT_FLOAT_EQ(row->GetScreenRect().yMax(), 1920);
}

}  // namespace
