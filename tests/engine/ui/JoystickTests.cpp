/*
 * Drives an on-screen joystick with one simulated finger and checks the axes it reports and where
 * its handle and background end up. The fixture builds the stick, and its small helpers press,
 * move and lift the same touch, running a frame each time so that the result can be read at once.
 * A test has to press before it moves, and release before it presses again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// The stick's area is (100, 100) to (500, 500): centre (300, 300), radius 200.
struct JoystickTest : UiTest {
    RectTransform* canvas = MakeCanvas();
    RectTransform* area = Box("Movement", canvas, 100, 100, 400, 400);
    Joystick* stick = area->gameObject()->AddComponent<Joystick>();
    RectTransform* handle =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Handle", area)->transform());

    // The area needs an image to be hit by the finger. The handle is drawn over it and has its
    // raycast target off, so that it does not take the press.
    JoystickTest() {
        area->gameObject()->AddComponent<Image>();
        handle->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);
        stick->SetHandle(handle);
        Frame();
    }

    void Hold(Vector2 at) {
        device.TouchDown(1, at);
        Frame();
    }
    void MoveTo(Vector2 at) {
        device.TouchMove(1, at);
        Frame();
    }
    void Release(Vector2 at) {
        device.TouchUp(1, at);
        Frame();
    }
};

TEST_F(JoystickTest, DragGivesAxesInsideTheUnitCircle) {
    Hold({300, 300});
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    struct Case {
        Vector2 finger;
        Vector2 axes;
    };
    const Case cases[] = {
        {{500, 300}, {1, 0}},      // the right edge
        {{900, 300}, {1, 0}},      // past it
        {{300, 200}, {0, -0.5f}},  // half way down
        {{100, 300}, {-1, 0}},     // the left edge
        {{600, 600}, {0.70710678f, 0.70710678f}},
    };
    // One press serves every case. The axes are the finger's offset from the centre divided by the
    // radius, cut to length 1: (600, 600) gives (1.5, 1.5), which shrinks to 0.7071 on each axis.
    for (const Case& c : cases) {
        MoveTo(c.finger);
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-5f) << c.finger;
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-5f) << c.finger;
    }
    MoveTo({500, 300});
    EXPECT_EQ(handle->anchoredPosition(), Vector2(200, 0)) << "the handle follows by the radius";
}

TEST_F(JoystickTest, InsideTheDeadZoneReadsZero) {
    stick->SetDeadZone(0.2f);
    Hold({300, 300});
    // 30 / 200 is 0.15, under the dead zone of 0.2. The next move gives 60 / 200 = 0.3 and reads
    // as exactly that: values past the zone are not rescaled to start from zero.
    MoveTo({330, 300});
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    MoveTo({360, 300});
    EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-5f);
}

TEST_F(JoystickTest, ReleaseSnapsBackToZero) {
    Hold({300, 300});
    MoveTo({500, 300});
    Release({500, 300});
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    EXPECT_EQ(handle->anchoredPosition(), Vector2::zero);
}

TEST_F(JoystickTest, DisabledStickReadsZeroAndTakesNoDrag) {
    Hold({300, 300});
    MoveTo({500, 300});
    stick->SetEnabled(false);
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    // The finger is still down from before the stick was disabled; its further moves must not
    // bring the drag back to life.
    MoveTo({300, 500});
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    EXPECT_EQ(handle->anchoredPosition(), Vector2::zero);
    Release({300, 500});

    Hold({300, 300});
    MoveTo({300, 100});
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    Release({300, 100});
    stick->SetEnabled(true);
    Hold({300, 300});
    MoveTo({300, 100});
    EXPECT_EQ(stick->Direction(), Vector2(0, -1)) << "enabled again, it works";
}

TEST_F(JoystickTest, FoundByItsObjectNameEvenWhenDisabled) {
    stick->SetEnabled(false);
    EXPECT_EQ(Joystick::Find("Movement"), stick);
    EXPECT_EQ(Joystick::Find("Aim"), nullptr);
}

TEST_F(JoystickTest, FloatingStickCentresItsBackgroundUnderTheFinger) {
    area->SetSizeDelta({1080, 1920});
    area->SetAnchoredPosition(Vector2::zero);  // the whole screen
    RectTransform* ring = Box("Ring", area, 100, 100, 200, 200);
    // The handle goes under the ring so that it travels with it when the ring jumps to the finger.
    handle->SetParent(ring, false);
    stick->SetBackground(ring);
    stick->SetFloating(true);
    Frame();

    Hold({700, 900});
    EXPECT_EQ(ring->GetScreenRect(), Rect(600, 800, 200, 200));
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    MoveTo({800, 900});
    // The radius now comes from the ring, half of 200, so 100 pixels is full deflection. Measured
    // by the area's half width of 540 it would be only about 0.19.
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
    Release({800, 900});
    EXPECT_EQ(ring->GetScreenRect(), Rect(100, 100, 200, 200)) << "back home";
}

}  // namespace
