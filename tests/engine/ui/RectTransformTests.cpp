/*
 * Checks how a rectangle's place on screen follows from its anchors, pivot, size delta and
 * anchored position, and which of these survive when something else changes. The tests hang
 * children under a 400 x 300 panel, set them up and compare exact pixels. The recurring sum is
 * parent corner + anchor share of the parent's size + anchored position, which gives the place of
 * the pivot. A frame is stepped just for the change of screen resolution.
 */
#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

struct RectTest : UiTest {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = Box("Panel", canvas, 100, 200, 400, 300);  // (100, 200) to (500, 500)

    // The cast holds because the object is created with a RectTransform as its transform. The
    // child starts with its anchors at the panel's centre.
    RectTransform* Child() {
        return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Child", panel)->transform());
    }
};

TEST_F(RectTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect screen;
    };
    // The first row, worked out: the panel's centre is (300, 350), and half of 100 x 50 taken off
    // gives (250, 325). With stretched anchors the size delta is added to the span, so the third
    // row is 400 - 40 = 360 wide and 300 - 40 = 260 high.
    const Case cases[] = {
        // Anchored to the centre, pivot in the middle.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 325, 100, 50}},
        // Top right corner, pivot top right, pulled in by 10.
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {390, 440, 100, 50}},
        // Stretched over the parent, inset 20 all round.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {120, 220, 360, 260}},
        // Stretched across the bottom, 60 high.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 5}, {100, 205, 400, 60}},
    };
    for (const Case& c : cases) {
        RectTransform* child = Child();
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child->GetScreenRect(), c.screen) << c.anchorMin << c.anchorMax;
        EXPECT_EQ(child->rect().size(), c.screen.size());
        EXPECT_EQ(child->anchoredPosition(), c.anchored);
    }
}

TEST_F(RectTest, WorldCornersGoRoundFromTheBottomLeft) {
    Vector3 corners[4];
    panel->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(100, 200, 0));
    EXPECT_EQ(corners[1], Vector3(100, 500, 0));
    EXPECT_EQ(corners[2], Vector3(500, 500, 0));
    EXPECT_EQ(corners[3], Vector3(500, 200, 0));
}

TEST_F(RectTest, StretchedChildFollowsItsParentAndCornerChildStaysInTheCorner) {
    RectTransform* fill = Child();
    fill->SetAnchorMin(Vector2::zero);
    fill->SetAnchorMax(Vector2::one);
    fill->SetSizeDelta(Vector2::zero);
    RectTransform* corner = Child();
    corner->SetAnchorMin(Vector2::one);
    corner->SetAnchorMax(Vector2::one);
    corner->SetPivot(Vector2::one);
    corner->SetSizeDelta({20, 20});
    RectTransform* grandchild =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("G", fill)->transform());
    grandchild->SetAnchorMin(Vector2::one);
    grandchild->SetAnchorMax(Vector2::one);
    grandchild->SetPivot(Vector2::one);
    grandchild->SetSizeDelta({10, 10});

    // The panel's pivot is its lower left corner, so widening it by 200 moves just the right edge,
    // from 500 to 700. The corner child then starts at 700 - 20 = 680, and the grandchild, held in
    // the same corner through fill, at 700 - 10 = 690.
    panel->SetSizeDelta({600, 300});
    EXPECT_EQ(fill->GetScreenRect(), Rect(100, 200, 600, 300));
    EXPECT_EQ(corner->GetScreenRect(), Rect(680, 480, 20, 20));
    EXPECT_EQ(grandchild->GetScreenRect(), Rect(690, 490, 10, 10)) << "the change reaches every level";
    EXPECT_EQ(corner->anchoredPosition(), Vector2::zero);
}

TEST_F(RectTest, OffsetsMoveOneEdgeEach) {
    RectTransform* child = Child();
    child->SetAnchorMin(Vector2::zero);
    child->SetAnchorMax(Vector2::one);
    child->SetSizeDelta(Vector2::zero);
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->GetScreenRect(), Rect(110, 220, 360, 240));
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
    // Axis 0 is the width. The anchors still span 400, so the size delta has to make up the
    // difference for the width to come out at 100.
    child->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_FLOAT_EQ(child->rect().width, 100);
}

TEST_F(RectTest, LocalPositionWrittenDirectlyIsTakenBackIntoAnchoredPosition) {
    RectTransform* child = Child();
    EXPECT_EQ(child->anchoredPosition(), Vector2::zero) << "created centred on its anchors";
    EXPECT_EQ(child->position(), Vector3(300, 350, 0));
    child->SetAnchoredPosition({10, 10});
    // The panel's pivot is its lower left corner and the anchors its centre, 200 x 150 from it.
    child->SetLocalPosition({230, 190, 5});
    // The anchor's offset from the parent's pivot is taken off the local position: 230 - 200 = 30
    // and 190 - 150 = 40.
    EXPECT_EQ(child->anchoredPosition(), Vector2(30, 40));
    EXPECT_FLOAT_EQ(child->anchoredPosition3D().z, 5);
    // Then the parent changes size: the child keeps its anchored position.
    panel->SetSizeDelta({200, 200});
    EXPECT_EQ(child->anchoredPosition(), Vector2(30, 40));
    EXPECT_EQ(child->position(), Vector3(100 + 100 + 30, 200 + 100 + 40, 5));
    // The anchor point is now at (200, 300), the centre of the 200 x 200 panel, so the world
    // origin lies at (-200, -300) from it.
    child->SetPosition({0, 0, 0});
    EXPECT_EQ(child->anchoredPosition(), Vector2(-200, -300));
}

TEST_F(RectTest, ReparentingKeepsTheWorldPositionByDefault) {
    RectTransform* child = Child();
    child->SetAnchoredPosition({50, 0});
    Vector3 before = child->position();
    RectTransform* other = Box("Other", canvas, 700, 700, 100, 100);
    child->SetParent(other);
    EXPECT_EQ(child->position(), before);
    // The other box's centre is (750, 750) and the child stays at (350, 350), so its anchored
    // position has to become (-400, -400).
    EXPECT_EQ(child->anchoredPosition(), Vector2(before.x - 750, before.y - 750));
    // Without keeping it, the anchored position stays and the rectangle moves with its new parent.
    Vector2 anchored = child->anchoredPosition();
    child->SetParent(panel, false);
    EXPECT_EQ(child->anchoredPosition(), anchored);
    EXPECT_EQ(Vector2(child->localPosition()), anchored + Vector2(200, 150));
}

TEST_F(RectTest, CanvasFollowsTheScreenSize) {
    RectTransform* fill = Child();
    fill->transform()->SetParent(canvas, false);
    fill->SetAnchorMin(Vector2::zero);
    fill->SetAnchorMax(Vector2::one);
    fill->SetSizeDelta(Vector2::zero);
    fill->SetAnchoredPosition(Vector2::zero);
    EXPECT_EQ(fill->GetScreenRect(), Rect(0, 0, 1080, 1920));
    Screen::SetResolution(1920, 1080);
    Frame();
    EXPECT_EQ(fill->GetScreenRect(), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::currentResolution().height, 1080);
}

}  // namespace
