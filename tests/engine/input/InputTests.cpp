/*
 * Feeds events into the input system's device and checks what Input reports to game code. Touch,
 * mouse and key events show up in the next engine step, so the tests send them, call Frame and
 * then read. The state of one frame decides what the next one reports, which makes the order of
 * events and frames part of each test. The cases cover touch phases and ids, taps, mouse and touch
 * standing in for each other, keys, named buttons and wrong arguments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct InputTest : ::testing::Test {
    Engine engine;
    // Bound to a device that lives in the engine, so it has to be declared after the engine.
    InputDevice& device = engine.GetSubsystem<InputSystem>().device();

    void Frame() { engine.Step(kFrame); }
    // Fails the test unless there is exactly one touch, but returns a default Touch in that case,
    // so the test can go on without asking for an index that does not exist.
    Touch Only() {
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::touchCount() == 1 ? Input::GetTouch(0) : Touch{};
    }
};

TEST_F(InputTest, TouchSequenceGivesPhasesPositionsAndDeltas) {
    // 77 is the device's own id for the finger; Input hands out its own small id, here 0.
    device.TouchDown(77, {100, 200});
    Frame();
    Touch t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2::zero);
    EXPECT_EQ(t.tapCount, 1);

    device.TouchMove(77, {110, 195});
    Frame();
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(10, -5));
    EXPECT_FLOAT_EQ(t.deltaTime, kFrame);

    // A frame without events turns the touch Stationary and sets its delta back to zero, while the
    // position stays.
    Frame();
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2::zero);
    EXPECT_EQ(t.position, Vector2(110, 195));

    // The lift carries a position of its own, which counts as movement: 112 - 110 gives a delta of
    // 2 in the Ended frame.
    device.TouchUp(77, {112, 195});
    Frame();
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vector2(112, 195));
    EXPECT_EQ(t.deltaPosition, Vector2(2, 0));

    // The Ended touch was reported for one frame and is now dropped.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingerIdsAreSmallAndTheLowestFreeOneIsReused) {
    device.TouchDown(1001, {10, 10});
    device.TouchDown(2002, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    device.TouchUp(1001, {10, 10});
    Frame();
    Frame();  // the ended touch is gone
    // The third finger gets id 0, freed by the first, while the second finger keeps 1. An id is
    // therefore no index into the list of touches.
    device.TouchDown(3003, {300, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches stay in the order their fingers went down.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, QuickNearTapsCountUp) {
    struct Case {
        int framesBetween;
        Vector2 second;
        int expected;
    };
    const Case cases[] = {
        {2, {105, 100}, 2},   // quick and near: a double tap
        {30, {105, 100}, 1},  // half a second later
        {2, {400, 100}, 1},   // quick but far away
    };
    for (const Case& c : cases) {
        // Each case gets an engine of its own, so a tap from the case before cannot add to the
        // count. Input reports the touches of this newer engine although the fixture's engine
        // still exists.
        Engine fresh;
        InputDevice& d = fresh.GetSubsystem<InputSystem>().device();
        d.TouchDown(1, {100, 100});
        fresh.Step(kFrame);
        d.TouchUp(1, {100, 100});
        fresh.Step(kFrame);
        fresh.Run(c.framesBetween, kFrame);
        // The second tap has another device id, as taps are matched by time and place and not by
        // finger.
        d.TouchDown(2, c.second);
        fresh.Step(kFrame);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected) << c.framesBetween << " frames apart";
    }
}

TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameIsSeenAsBeganThenEnded) {
    device.TouchDown(5, {20, 30});
    device.TouchUp(5, {20, 30});
    // Both events arrive before one frame. The lift is held back until the next frame, so code
    // that polls once a frame does not miss the touch.
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchEndsWithCanceled) {
    device.TouchDown(5, {20, 30});
    Frame();
    device.TouchCancel(5);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
}

TEST_F(InputTest, MouseBecomesFingerZeroWithTouchSimulation) {
    device.SetTouchSupported(false);
    device.SetMousePresent(true);
    device.SetMousePosition({40, 60});
    device.MouseDown(0);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "simulation is off by default";
    EXPECT_FALSE(Input::touchSupported());
    // Lets go of the button before simulation is switched on, so that the press below is a new one
    // and gives Began.
    device.MouseUp(0);
    Frame();

    Input::SetSimulateTouchWithMouse(true);
    EXPECT_TRUE(Input::touchSupported());
    device.MouseDown(0);
    Frame();
    Touch t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 0);
    // Indirect tells a touch made by the mouse from a real finger.
    EXPECT_EQ(t.type, TouchType::Indirect);
    EXPECT_EQ(t.position, Vector2(40, 60));

    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
    device.SetMousePosition({70, 60});
    Frame();
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(30, 0));
    device.MouseUp(0);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The right button is not a finger.
    device.MouseDown(1);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WithoutAMouseTheFirstFingerDrivesMouseButtonZero) {
    device.TouchDown(9, {15, 25});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));
    device.TouchMove(9, {30, 25});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 25, 0));
    device.TouchUp(9, {30, 25});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // With the simulation off, the same finger no longer presses mouse button 0.
    Input::SetSimulateMouseWithTouches(false);
    device.TouchDown(9, {15, 25});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Each row: what happens before the frame, and what the key reads in that frame.
TEST_F(InputTest, KeyDownHeldAndUpHoldForExactlyTheirFrames) {
    enum Act { None, Press, Release, PressAndRelease };
    struct Row {
        Act act;
        bool down, held, up;
    };
    // The key's state carries over from row to row, so the rows cannot be reordered.
    // PressAndRelease in frame 6 reads down and held; its release shows up in frame 7, with no
    // event sent before that frame.
    const Row rows[] = {
        {None, false, false, false},          {Press, true, true, false},    {None, false, true, false},
        {None, false, true, false},           {Release, false, false, true}, {None, false, false, false},
        {PressAndRelease, true, true, false},  // a tap inside one frame is still seen
        {None, false, false, true},           {None, false, false, false},
    };
    int frame = 0;
    for (const Row& r : rows) {
        // The press goes in before the release; the other way round, PressAndRelease would not be
        // a tap.
        if (r.act == Press || r.act == PressAndRelease) device.KeyDown(KeyCode::Space);
        if (r.act == Release || r.act == PressAndRelease) device.KeyUp(KeyCode::Space);
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), r.down) << "frame " << frame;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), r.held) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), r.up) << "frame " << frame;
        EXPECT_EQ(Input::anyKey(), r.held) << "frame " << frame;
        // A is not pressed in any row, which shows that Space does not affect other keys.
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        ++frame;
    }
}

TEST_F(InputTest, MouseKeyCodesReadTheMouseButtons) {
    device.SetMousePresent(true);
    device.MouseDown(1);
    Frame();
    // Mouse1 is button index 1, so one press can be read as a key and as a mouse button, and
    // counts for anyKey.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputTest, NamedButtonsReadTheirKeys) {
    device.SetMousePresent(true);
    // Left Control stands behind "Fire1" and Space behind "Jump"; "Fire2" stays up until the right
    // mouse button goes down.
    device.KeyDown(KeyCode::LeftControl);
    device.KeyDown(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButton("Fire2"));
    device.KeyUp(KeyCode::Space);
    device.MouseDown(1);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Fire2")) << "the right mouse button";
    // Starts capturing here, so the count covers just the unknown name below, which reads as not
    // pressed and logs one message.
    LogCapture log;
    EXPECT_FALSE(Input::GetButton("Shoot"));
    EXPECT_EQ(log.Count("no button named 'Shoot'"), 1);
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    Input::SetMultiTouchEnabled(false);
    device.TouchDown(1, {10, 10});
    Frame();
    device.TouchDown(2, {90, 90});
    Frame();
    EXPECT_EQ(Only().fingerId, 0);
    device.TouchUp(1, {10, 10});
    // The first frame reports the end of the first finger and the second drops it. The second
    // finger is still down but does not move up into its place.
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "the second finger never shows up";
    device.TouchUp(2, {90, 90});
    Frame();
    // Both fingers have lifted, so a new one is accepted and starts with Began.
    device.TouchDown(3, {50, 50});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
}

TEST_F(InputTest, AccelerometerReadsInG) {
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1)) << "lying flat";
    device.SetAcceleration({0.5f, -1.5f, 1.0f});
    // Read without a frame in between: a new acceleration is visible at once, unlike touches and
    // keys.
    EXPECT_EQ(Input::acceleration(), Vector3(0.5f, -1.5f, 1.0f));
}

TEST_F(InputTest, ReleaseAllLetsGoOfFingersAndKeys) {
    device.TouchDown(1, {10, 10});
    device.KeyDown(KeyCode::W);
    Frame();
    // The finger ends with Canceled and not Ended, so game code can tell this from a normal lift;
    // the key gives an ordinary up.
    device.ReleaseAll();
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputTest, MisuseLogsAndReadsSafely) {
    LogCapture log;
    // There are no touches, so index 0 is already out of range. The call returns a touch with id 0
    // and logs a message that mentions touchCount.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FALSE(Input::GetMouseButton(7));
    device.KeyDown(static_cast<KeyCode>(9999));
    Frame();
    EXPECT_EQ(log.Count("touchCount"), 1);
    EXPECT_EQ(log.Count("mouse button 7"), 1);
    EXPECT_EQ(log.Count("key code 9999"), 1);
}

}  // namespace
