#pragma once
// What a pointer (a finger, or the mouse as pointer -1) is doing, handed to every pointer handler.
// The event system keeps one per pointer across frames.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : _eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return _eventSystem; }
    bool used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

private:
    EventSystem* _eventSystem;
    bool _used = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };
    static constexpr int kMousePointerId = -1;

    using BaseEventData::BaseEventData;

    int pointerId = kMousePointerId;
    InputButton button = InputButton::Left;
    // Screen pixels, origin at the bottom left.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object the pointer is over, and every object from it up that was told of the entry.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (a press handler, else a click handler), and the one under it.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
