/*
 * Feeds scripted touches to a TapController and checks, a frame at a time, which ones it reports.
 * The fixture puts a button and a joystick image on the canvas, lists only the joystick as ignored
 * by the RaycastController, and writes both tap events to the journal. A test sets the touch on
 * the device first and then runs a frame, because the controller's events, phase and touching
 * state are read after that frame.
 */
#include "game/shell/input/TapController.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_testing;

namespace {

using Phase = engine::TouchPhase;

class TapControllerTest : public UiShellTest {
protected:
    engine::Image* button = ImageBox("Button", canvas, 0, 0, 200, 200);
    engine::Image* stick = ImageBox("Movement", canvas, 300, 300, 200, 200);
    RaycastController* visibility = nullptr;
    TapController* tap = nullptr;

    TapControllerTest() {
        engine::GameObject* level = engine::GameObject::Create("Level");
        visibility = level->AddComponent<RaycastController>();
        visibility->ignoredObjects.emplace_back(stick->gameObject());
        tap = level->AddComponent<TapController>();
        tap->raycastController = visibility;
        tap->onTouched.Attach([this] { journal.push_back("touched"); });
        tap->onTouchReleased.Attach([this] { journal.push_back("released"); });
        // No level here: the visibility check's start logs that it found no player.
        Frame(2);
        // Emptied so the error count at the end of the table test covers only what the touches
        // caused.
        log.Clear();
    }
};

TEST_F(TapControllerTest, TouchesOutsideTheInterfaceAreReportedAndOnesOnItAreNot) {
    struct Step {
        const char* what;
        engine::InputDevice::EventType type;
        engine::Vector2 at;
        Journal heard;
        Phase phase;
        bool touching;
    };
    using E = engine::InputDevice::EventType;
    // The rows form one chain, each starting from the finger state the last one left. A touch that
    // begins on the button is not reported and leaves the phase at the earlier Ended, yet its
    // later move and release are. The joystick covers 300 to 500 on both axes, so (400, 400) hits
    // it, but as an ignored object it counts as world.
    const Step steps[] = {
        {"begins in the world", E::TouchDown, {700, 1500}, {"touched"}, Phase::Began, false},
        {"moves", E::TouchMove, {720, 1500}, {}, Phase::Moved, true},
        {"holds still", E::TouchMove, {720, 1500}, {}, Phase::Stationary, true},
        {"ends", E::TouchUp, {720, 1500}, {"released"}, Phase::Ended, false},
        {"no touch", E::MouseMove, {0, 0}, {}, Phase::Ended, false},
        {"begins on a button", E::TouchDown, {100, 100}, {}, Phase::Ended, false},
        {"moves off the button", E::TouchMove, {150, 100}, {}, Phase::Moved, true},
        {"the same touch ends", E::TouchUp, {150, 100}, {"released"}, Phase::Ended, false},
        {"begins on the joystick", E::TouchDown, {400, 400}, {"touched"}, Phase::Began, false},
        {"cancelled", E::TouchCancel, {400, 400}, {}, Phase::Canceled, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.type) {
            case E::TouchDown:
                device.TouchDown(1, step.at);
                break;
            case E::TouchMove:
                device.TouchMove(1, step.at);
                break;
            case E::TouchUp:
                device.TouchUp(1, step.at);
                break;
            case E::TouchCancel:
                device.TouchCancel(1);
                break;
            default:
                break;
        }
        journal.clear();
        Frame();
        EXPECT_EQ(journal, step.heard);
        EXPECT_EQ(tap->phase, step.phase);
        EXPECT_EQ(tap->IsTouching(), step.touching);
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(TapControllerTest, OnlyTheInterfaceLayerCountsAsInterface) {
    // The same point on the button was silent in the table above; only the layer differs here.
    button->gameObject()->SetLayer(0);
    device.TouchDown(1, {100, 100});
    Frame();
    EXPECT_EQ(journal, (Journal{"touched"}));
}

}  // namespace
