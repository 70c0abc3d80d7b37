/*
 * Checks the input layer that presents a mouse as a single touch on devices without a touch screen
 * and hands real touches through otherwise. Tests feed the device, step the engine so the input
 * takes effect, then read the touch. The simulated touch is refreshed by reading it, at most once
 * per hundredth of a second, so frame lengths matter here.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "framework/core/scene/UniversalInput.h"

using namespace engine;
using ZorvStudio::UniversalInput;

namespace {

struct MouseTouchTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        // The touch is simulated only without touch support, so the device is set up before the
        // first frame.
        Input::device()->SetTouchSupported(false);
        Input::device()->SetMousePresent(true);
        engine.Step(1 / 60.f);
    }
    TouchPhase PhaseAfterFrame() {
        engine.Step(1 / 60.f);
        EXPECT_EQ(UniversalInput::touchCount(), 1);
        // With the mouse standing in, index 3 still yields the one simulated touch although the
        // count is 1.
        return UniversalInput::GetTouch(3).phase;
    }
};

TEST_F(MouseTouchTest, MouseDrivesOneSimulatedTouch) {
    EXPECT_FALSE(UniversalInput::TouchSupported());
    EXPECT_EQ(UniversalInput::touchCount(), 0);
    EXPECT_TRUE(UniversalInput::Touches().empty());

    // The pointer is moved a frame before the press, so the Began frame holds no movement. The
    // later move gives a delta of 130 - 100 = 30.
    Input::device()->SetMousePosition({100, 200});
    engine.Step(1 / 60.f);
    Input::device()->MouseDown(0);
    EXPECT_EQ(PhaseAfterFrame(), TouchPhase::Began);
    Touch began = UniversalInput::GetTouch(0);
    EXPECT_EQ(began.type, TouchType::Indirect);
    EXPECT_EQ(began.position, Vector2(100, 200));
    EXPECT_EQ(began.fingerId, 0);
    EXPECT_EQ(began.tapCount, 1);

    EXPECT_EQ(PhaseAfterFrame(), TouchPhase::Stationary);
    EXPECT_EQ(PhaseAfterFrame(), TouchPhase::Stationary);
    Input::device()->SetMousePosition({130, 200});
    EXPECT_EQ(PhaseAfterFrame(), TouchPhase::Moved);
    EXPECT_EQ(UniversalInput::GetTouch(0).deltaPosition, Vector2(30, 0));
    // The release frame still reports one touch, with phase Ended; the count drops to 0 a frame
    // later.
    Input::device()->MouseUp(0);
    EXPECT_EQ(PhaseAfterFrame(), TouchPhase::Ended);
    engine.Step(1 / 60.f);
    EXPECT_EQ(UniversalInput::touchCount(), 0);
}

TEST_F(MouseTouchTest, ReadsWithinOneHundredthOfASecondSeeTheSameTouch) {
    Input::device()->MouseDown(0);
    // This frame's read refreshes the touch. The next comes 0.004 s after it and reuses the
    // result; the third comes 0.004 + 0.007 = 0.011 s after it and refreshes again.
    engine.Step(0.005f);
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Began);
    engine.Step(0.004f);  // 0.009 s later: the Began touch is kept
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Began);
    engine.Step(0.007f);  // 0.011 s after the last refresh
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(MouseTouchTest, AskingForAMissingTouchIsLogged) {
    LogCapture log;
    // A missing touch gives a default value and one logged error instead of throwing.
    Touch none = UniversalInput::GetTouch(0);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(UniversalInput, TouchScreenPassesStraightThrough) {
    Engine engine;
    Input::device()->SetTouchSupported(true);
    Input::device()->TouchDown(77, {10, 20});
    // The mouse is pressed as well, to show that it adds no second touch while its button can
    // still be read.
    Input::device()->MouseDown(0);
    engine.Step(1 / 60.f);
    ASSERT_EQ(UniversalInput::touchCount(), 1);
    EXPECT_EQ(UniversalInput::GetTouch(0).type, TouchType::Direct);
    EXPECT_EQ(UniversalInput::Touches().size(), 1u);
    EXPECT_TRUE(UniversalInput::GetMouseButtonDown(0));
}

}  // namespace
