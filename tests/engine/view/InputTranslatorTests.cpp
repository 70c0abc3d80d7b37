/*
 * Feeds hand-built SDL events to an InputTranslator and checks what the engine's Input, a Joystick
 * and behaviours make of them. The fixture puts a stick on a canvas; a test calls Feed for its
 * events, then Step to update the input and run a frame, and reads touches, keys, axes or recorded
 * application events afterwards. Return values and the fitted picture rectangle are the exception,
 * as they are checked without a Step. A press or held key lasts across Steps until a release, a
 * lost focus or a minimise lets it go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/view/InputTranslator.h"
#include "tests/engine/view/ViewFixture.h"

using namespace viewtest;

namespace {

// Zeroes the whole event first, so a field the test does not set has a known value. The position
// is in window pixels with y running down, as SDL reports it.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Leaves the button mask at zero, so whether a motion counts as a drag rests on the button events
// fed before it.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Fills in the keycode but no scancode, so a key is recognised here by its symbol.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// SDL carries the new width in data1 and the new height in data2 for this window event.
SDL_Event Resized(int width, int height) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = width;
    e.window.data2 = height;
    return e;
}

// A 540 x 960 window over the 1080 x 1920 screen, with the walking stick at the lower left: its
// area is (140, 140) to (540, 540) in screen pixels, (70, 690) to (270, 890) in the window.
struct InputTest : ViewTest {
    // Members are built top to bottom after ViewTest's engine, and the order matters: the area
    // needs the canvas, and the stick and knob need the area.
    InputTranslator input{kWidth, kHeight};
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    RectTransform* canvas = MakeCanvas();
    Image* area = ImageBox(canvas, 140, 140, 400, 400, Color::white);
    Joystick* stick = area->gameObject()->AddComponent<Joystick>();
    Image* knob = ImageBox(area->rectTransform(), 0, 0, 100, 100, Color::black);

    // Centres the knob's anchors and pivot on the area, so its anchored position is its offset
    // from the stick's middle and zero means home.
    InputTest() {
        RectTransform* k = knob->rectTransform();
        k->SetAnchorMin({0.5f, 0.5f});
        k->SetAnchorMax({0.5f, 0.5f});
        k->SetPivot({0.5f, 0.5f});
        k->SetAnchoredPosition(Vector2::zero);
        area->gameObject()->SetName("Movement");
        // The knob lies over the area's centre, where the drags start; out of the raycast, it
        // leaves the press to the area that carries the Joystick.
        knob->SetRaycastTarget(false);
        stick->SetHandle(knob->rectTransform());
        // One frame runs before any input, so the scene has been stepped once when a test feeds
        // its first event.
        Frame();
    }

    // Passes on Handle's result, which is true when the event asks the program to quit.
    bool Feed(const SDL_Event& e) { return input.Handle(e); }
    // The input is updated before the frame, so behaviours run in that frame with the events fed
    // since the last Step.
    void Step() {
        input.Update();
        Frame();
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; with no touch it
    // gives a default Touch rather than reading index 0.
    Touch OnlyTouch() {
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::touchCount() > 0 ? Input::GetTouch(0) : Touch{};
    }
};

// The screen is twice the window each way and its y is flipped: window (300, 100) becomes x = 600
// and y = 1920 - 200 = 1720.
TEST_F(InputTest, TheMouseIsOneFingerInScreenPixels) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
    Step();
    Touch t = OnlyTouch();
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(540, 960));

    Feed(MouseMotion(300, 100));
    Step();
    t = OnlyTouch();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(600, 1720)) << "y runs up on the screen";

    // The release shows as Ended for one step, and the touch is gone after the next.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 300, 100));
    Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    Feed(MouseMotion(10, 10));
    Step();
    EXPECT_EQ(Input::touchCount(), 0) << "a mouse moving with no button down is no finger";
}

// The picture keeps its shape when the window changes, and positions are measured from the
// picture's corner, not the window's. At 1000 wide the bars are (1000 - 540) / 2 = 230 each.
TEST_F(InputTest, AfterAResizeTheBarsTakeNoTouchesAndThePictureMapsTheSame) {
    Feed(Resized(1000, 960));  // the 540 x 960 picture sits between bars 230 wide
    EXPECT_EQ(input.fit().x, 230);
    EXPECT_EQ(input.fit().width, 540);
    // x = 100 falls in the left bar, which ends at 230, so the press starts no touch.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 480));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // 270 pixels into the picture is its middle, which gives the same screen point as before the
    // resize.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 230 + 270, 480));
    Step();
    EXPECT_EQ(OnlyTouch().position, Vector2(540, 960));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 230 + 270, 480));
    Step();

    Feed(Resized(1080, 3840));  // twice as tall as the screen's shape: bars above and below
    // The picture is now 1080 x 1920 with a bar of (3840 - 1920) / 2 = 960 above it, so one window
    // pixel is one screen pixel and this press is at the centre.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 540, 960 + 960));
    Step();
    EXPECT_EQ(OnlyTouch().position, Vector2(540, 960));
    // The picture ends at 960 + 1920 = 2880, so 3700 is in the lower bar. Unlike a press that
    // begins there, a drag already under way is clamped, here to y = 0.
    Feed(MouseMotion(540, 3700));
    Step();
    EXPECT_EQ(OnlyTouch().position, Vector2(540, 0)) << "a finger dragged onto a bar stays on the picture's edge";
}

// Handle returns false for an ordinary key, which then shows up in Input after a Step, and true
// for Escape, SDL_QUIT and the window's close event.
TEST_F(InputTest, KeysPassThroughAndEscapeOrClosingQuits) {
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE)));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Feed(Key(SDL_KEYUP, SDLK_SPACE));
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Feed(quit));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(Feed(close));

    // The mapping is checked directly too; Caps Lock has no engine key and gives None.
    EXPECT_EQ(InputTranslator::ToKeyCode(SDLK_q), KeyCode::Q);
    EXPECT_EQ(InputTranslator::ToKeyCode(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(InputTranslator::ToKeyCode(SDLK_F5), KeyCode::F5);
    EXPECT_EQ(InputTranslator::ToKeyCode(SDLK_CAPSLOCK), KeyCode::None);
}

// Held keys must give the axes a finger on the rim would. A diagonal is kept to length 1, so W
// with D reads 0.7071 on both axes rather than 1 and 1.
TEST_F(InputTest, HeldKeysSteerTheStickAsAFingerWould) {
    struct Case {
        // A second key of 0 means the case holds just one key.
        SDL_Keycode first, second;
        Vector2 axes;
    };
    const Case cases[] = {
        {SDLK_w, 0, {0, 1}},     {SDLK_UP, 0, {0, 1}}, {SDLK_s, 0, {0, -1}},
        {SDLK_LEFT, 0, {-1, 0}}, {SDLK_d, 0, {1, 0}},  {SDLK_w, SDLK_d, {0.70710678f, 0.70710678f}},
    };
    for (const Case& c : cases) {
        Feed(Key(SDL_KEYDOWN, c.first));
        if (c.second) Feed(Key(SDL_KEYDOWN, c.second));
        // Two steps pass before the axes are read, and again after the release, so the stick may
        // take a step to follow the keys.
        Step();
        Step();
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-5f) << c.first;
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-5f) << c.first;
        Step();
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-5f) << "still held";
        Feed(Key(SDL_KEYUP, c.first));
        if (c.second) Feed(Key(SDL_KEYUP, c.second));
        Step();
        Step();
        EXPECT_EQ(stick->Direction(), Vector2::zero) << c.first;
    }
    EXPECT_EQ(knob->rectTransform()->anchoredPosition(), Vector2::zero) << "the knob is home again";
}

// The area's centre (340, 340) on the screen is (170, 790) in the window, and its 200 pixel radius
// is 100 window pixels. Dragging 50 window pixels down is therefore 100 screen pixels, half the
// radius, giving -0.5 and a knob offset of -100.
TEST_F(InputTest, ADragOnTheStickMovesItsKnobAndAxes) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 170, 790));  // the area's centre
    Step();
    Feed(MouseMotion(270, 790));  // its right rim
    Step();
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);
    Feed(MouseMotion(170, 840));  // half way down
    Step();
    EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-5f);
    EXPECT_EQ(knob->rectTransform()->anchoredPosition(), Vector2(0, -100)) << "the knob follows the finger";
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 170, 840));
    Step();
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    EXPECT_EQ(knob->rectTransform()->anchoredPosition(), Vector2::zero);
}

// A finger and a key are both down when focus goes, and no release is fed for either, so the focus
// event alone has to clear them and bring the stick to rest.
TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 170, 790));
    Feed(Key(SDL_KEYDOWN, SDLK_a));
    Step();
    Step();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(lost);
    Step();
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(stick->Direction(), Vector2::zero);
}

// Builds a window event from its id alone; SDL stores the id in a Uint8, hence the cast.
SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// Writes each application event it hears: "F0"/"F1" for focus, "P1"/"P0" for pause.
struct AppEventRecorder : Behaviour {
    // Entries are appended with a trailing space, so the expected strings end in one as well.
    std::string heard;
    void OnApplicationFocus(bool focused) override { heard += focused ? "F1 " : "F0 "; }
    void OnApplicationPause(bool paused) override { heard += paused ? "P1 " : "P0 "; }
};

// Focus and pause must nest: focus is lost before a pause starts and comes back after the pause
// ends, whatever order the window system uses. Minimising with no focus event still sends F0
// first, and a focus gained while minimised is held back until P0 has gone out.
TEST_F(InputTest, WindowEventsReachBehavioursAsAPhoneSendsThem) {
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        const char* heard;
    } cases[] = {
        {"focus lost and back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, "F0 F1 "},
        {"minimised and restored",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         "F0 P1 P0 F1 "},
        {"minimised without a focus event first", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, "F0 P1 P0 "},
        {"hidden and shown",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED},
         "F0 P1 P0 F1 "},
        {"focus back before the restore",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED},
         "F0 P1 P0 F1 "},
        {"repeats send nothing",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
          SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED},
         "F0 P1 P0 F1 "},
        {"shown or restored while in front",
         {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder per case starts with an empty string, so nothing heard earlier leaks
        // into the comparison.
        auto* recorder = GameObject::Create("Recorder")->AddComponent<AppEventRecorder>();
        for (SDL_WindowEventID id : c.events) {
            Feed(Window(id));
            // Stepping after each event keeps them apart, so the recorded order is tested one
            // event at a time.
            Step();
        }
        EXPECT_EQ(recorder->heard, c.heard);
        // Back in front for the next case.
        Feed(Window(SDL_WINDOWEVENT_RESTORED));
        // The case without any focus events ends unfocused; without this the case after it would
        // not start in front.
        Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
        GameObject::Destroy(recorder->gameObject());
        Step();
    }
}

// Minimising ends the touch with no button release fed. Two steps leave room for the touch to end
// and then disappear.
TEST_F(InputTest, MinimisingLetsGoOfTheFinger) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 170, 790));
    Step();
    Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    Step();
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
