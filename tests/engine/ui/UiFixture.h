/*
 * Runs a whole engine inside each test and drives it by hand, one fixed frame at a time. Touches
 * go into the input device, and the step that follows lets the event system turn them into calls
 * on the objects under the finger. A journal component can be put on an object to record those
 * calls as text, so a test can compare strings in the order the events came.
 */
#pragma once
// A screen-sized canvas with an event system, and helpers that place boxes at screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiRects.h"

namespace uitest {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

// Writes every pointer event it hears as "tag.Event".
struct PointerJournal : Behaviour,
                        IPointerDownHandler,
                        IPointerUpHandler,
                        IPointerClickHandler,
                        IPointerEnterHandler,
                        IPointerExitHandler,
                        IBeginDragHandler,
                        IDragHandler,
                        IEndDragHandler {
    // The journal is borrowed, not owned, and has to outlive the component.
    PointerJournal(Journal* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    void OnPointerDown(PointerEventData&) override { Write("Down"); }
    void OnPointerUp(PointerEventData&) override { Write("Up"); }
    void OnPointerClick(PointerEventData&) override { Write("Click"); }
    void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(PointerEventData&) override { Write("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(PointerEventData&) override { Write("EndDrag"); }
    void Write(const char* what) { journal->push_back(tag + "." + what); }

    Journal* journal;
    std::string tag;
};

// Matches whole entries: "a.Down" counts neither "a.Drag" nor "ab.Down".
inline int CountOf(const Journal& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

struct UiTest : ::testing::Test {
    Journal journal;  // outlives the engine
    Engine engine;
    // Refers into the engine, so the engine must be declared above it: members are initialised in
    // the order of declaration.
    InputDevice& device = engine.GetSubsystem<InputSystem>().device();
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Gives every Tap and Swipe its own contact id, so one gesture is not taken for the
    // continuation of another.
    int64_t nextContact = 1;

    void Frame() { engine.Step(kFrame); }

    RectTransform* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        return engine::testing::MakeOverlayCanvas(name, order);
    }

    // x and y are measured from the parent's lower left corner, so they are screen pixels only
    // under a parent that starts at (0, 0).
    static RectTransform* Box(const std::string& name, Transform* parent, float x, float y, float w, float h) {
        return engine::testing::CornerBox(name, parent, x, y, w, h);
    }

    static Image* ImageBox(const std::string& name, Transform* parent, float x, float y, float w, float h) {
        return Box(name, parent, x, y, w, h)->gameObject()->AddComponent<Image>();
    }

    // Listeners share one journal, so the order of events between different objects can be checked
    // as well.
    PointerJournal* Listen(Component* on, const std::string& tag) {
        return on->gameObject()->AddComponent<PointerJournal>(&journal, tag);
    }

    // A finger down and up in one place: Began in one frame, Ended in the next.
    void Tap(Vector2 at) {
        int64_t id = nextContact++;
        device.TouchDown(id, at);
        Frame();
        device.TouchUp(id, at);
        Frame();
    }

    // Down at `from`, moved to `to` in `steps` frames, released there.
    void Swipe(Vector2 from, Vector2 to, int steps = 4) {
        int64_t id = nextContact++;
        device.TouchDown(id, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // With steps = 4 the fractions are 0.25, 0.5, 0.75 and 1, so the last move already
            // reaches `to`. The casts keep the division from being done in integers.
            device.TouchMove(id, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        device.TouchUp(id, to);
        Frame();
    }
};

}  // namespace uitest
