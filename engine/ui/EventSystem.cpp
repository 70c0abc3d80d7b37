/*
 * Turns each frame's touches or mouse state into pointer, drag and selection events for interface
 * objects. Process feeds each pointer through a raycast, then Press, Release, Move and Drag as its
 * state requires, and these share one PointerEventData record per pointer id in _pointers. The
 * record carries what was pressed, dragged and hovered from one frame to the next, so the order in
 * which its fields are written matters. Selection is separate state, changed by
 * SetSelectedGameObject and cleared by a press that lands elsewhere.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A second press on the same object this soon counts as a double click.
constexpr float kDoubleClickSeconds = 0.3f;

// Finds the nearest object that is an ancestor of both, counting a and b themselves, so a parent
// and its child give the parent. Null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = a->transform(); x; x = x->parent())
        for (Transform* y = b->transform(); y; y = y->parent())
            if (x == y) return x->gameObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UiSystem::Get().Register(*this); }

void EventSystem::OnDisable() {
    // Pointers start afresh when the system comes back; no half-finished press lingers.
    _pointers.clear();
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

PointerInputModule* EventSystem::currentInputModule() const { return GetComponent<PointerInputModule>(); }

bool EventSystem::deselectOnBackgroundClick() const {
    PointerInputModule* module = currentInputModule();
    // Without an enabled input module, a background click deselects.
    return !module || !module->enabled() || module->deselectOnBackgroundClick();
}

// ---------------------------------------------------------------- selection

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // The handlers below run in the middle of a change, so a nested call is refused; it would
    // otherwise leave _selected and the events sent out of step.
    if (_selecting) {
        Log::Error(
            "EventSystem::SetSelectedGameObject called from a select or deselect handler; "
            "change the selection after the handler returns.");
        return;
    }
    if (selected == _selected.Get()) return;
    _selecting = true;
    // The old object hears OnDeselect while _selected still names it, and the new one hears
    // OnSelect once _selected has moved on.
    ExecuteEvents::Execute(_selected.Get(), eventData, &IDeselectHandler::OnDeselect);
    _selected = selected;
    ExecuteEvents::Execute(selected, eventData, &ISelectHandler::OnSelect);
    _selecting = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& data) {
    // Compares the nearest select handler, not the object hit, so pressing a label inside the
    // selected control keeps the selection. Nothing new is selected here.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable == _selected.Get()) return;
    if (over || deselectOnBackgroundClick()) SetSelectedGameObject(nullptr, data);
}

// ---------------------------------------------------------------- queries

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    UiSystem::Get().Raycast(eventData.position, results);
}

bool EventSystem::IsOver(Vector2 position) const {
    thread_local std::vector<RaycastResult> hits;  // the raycast runs no game code
    hits.clear();
    UiSystem::Get().Raycast(position, hits);
    const bool over = !hits.empty();
    // Drops the hits but keeps the storage for the next call, hence the result is taken first.
    hits.clear();
    return over;
}

bool EventSystem::PointerPosition(int pointerId, Vector2& position) const {
    InputSystem& input = UiSystem::Get().input();
    if (pointerId == PointerEventData::kMousePointerId) {
        // Written even when no mouse is present, so callers must check the result before using the
        // position.
        position = input.mousePosition();
        return input.mousePresent();
    }
    for (const Touch& t : input.touches()) {
        if (t.fingerId != pointerId) continue;
        position = t.position;
        return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 position;
    return PointerPosition(pointerId, position) && IsOver(position);
}

bool EventSystem::IsPointerOverGameObject() const {
    InputSystem& input = UiSystem::Get().input();
    if (IsPointerOverGameObject(PointerEventData::kMousePointerId)) return true;
    return std::any_of(input.touches().begin(), input.touches().end(),
                       [&](const Touch& t) { return IsOver(t.position); });
}

// ---------------------------------------------------------------- the frame

void EventSystem::Process() {
    InputSystem& input = UiSystem::Get().input();
    // A copy: handlers may read input, and the list must not change under the walk. Its buffer is
    // kept from frame to frame.
    std::vector<Touch>& touches = _touches;
    touches.assign(input.touches().begin(), input.touches().end());
    for (const Touch& touch : touches) {
        // A handler run for an earlier touch may have disabled this system, and the remaining
        // touches are then dropped.
        if (!isActiveAndEnabled()) return;
        ProcessTouch(touch);
    }
    // The mouse is read just in frames without touches, so a finger and the mouse never both act
    // in one frame.
    if (touches.empty() && input.mousePresent()) ProcessMouse();
}

void EventSystem::Raycast(PointerEventData& data) {
    _hits.clear();
    UiSystem::Get().Raycast(data.position, _hits);
    if (_hits.empty())
        data.pointerCurrentRaycast.Clear();
    else
        data.pointerCurrentRaycast = _hits.front();
}

// Returns the pointer's record, making one if needed; `created` tells the caller that there is no
// earlier position to measure a delta from.
PointerEventData& EventSystem::PointerFor(int pointerId, bool& created) {
    created = false;
    if (auto it = _pointers.find(pointerId); it != _pointers.end()) return it->second;
    created = true;
    if (_sparePointer.empty()) return _pointers.try_emplace(pointerId, this).first->second;
    // The last lifted finger's record, fresh but for the storage of its hovered list.
    auto node = std::move(_sparePointer);
    std::vector<Ref<GameObject>> hovered = std::move(node.mapped().hovered);
    hovered.clear();
    node.mapped() = PointerEventData(this);
    node.mapped().hovered = std::move(hovered);
    // A map key can be changed only while its node is out of the map. The lookup above showed that
    // this id is absent, so the insert takes the node without a new allocation.
    node.key() = pointerId;
    return _pointers.insert(std::move(node)).position->second;
}

void EventSystem::ProcessTouch(const Touch& touch) {
    bool created = false;
    PointerEventData& data = PointerFor(touch.fingerId, created);
    data.Reset();
    data.pointerId = touch.fingerId;
    // A finger with no record counts as pressed even when its Began phase was not seen, as when
    // the system is enabled while the finger is already down.
    bool pressed = created || touch.phase == TouchPhase::Began;
    bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // Must come before data.position is overwritten, since it needs the previous frame's value.
    data.delta = pressed ? Vector2::zero : touch.position - data.position;
    data.position = touch.position;
    if (touch.phase == TouchPhase::Canceled)
        data.pointerCurrentRaycast.Clear();  // a cancelled touch clicks nothing
    else
        Raycast(data);
    // Not an either-or: a touch that is new and already ended gets its press and its release in
    // the same frame.
    if (pressed) Press(data);
    if (released) {
        Release(data, true);
        if (auto it = _pointers.find(touch.fingerId); it != _pointers.end()) {
            auto node = _pointers.extract(it);
            // One spare is enough for the usual single finger. When two lift in the same frame,
            // the second node is freed at the end of this block.
            if (_sparePointer.empty()) _sparePointer = std::move(node);
        }
        return;
    }
    Move(data);
    Drag(data);
}

void EventSystem::ProcessMouse() {
    InputSystem& input = UiSystem::Get().input();
    bool created = false;
    PointerEventData& data = PointerFor(PointerEventData::kMousePointerId, created);
    data.Reset();
    Vector2 position = input.mousePosition();
    data.delta = created ? Vector2::zero : position - data.position;
    data.position = position;
    Raycast(data);
    if (input.GetMouseButtonDown(0)) Press(data);
    // Runs before Drag, so in the frame of the release the drag target is already cleared and no
    // OnDrag follows OnEndDrag.
    if (input.GetMouseButtonUp(0)) Release(data, false);
    Move(data);
    Drag(data);
}

void EventSystem::Press(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Done before OnPointerDown, so a selection made by that handler is not undone by this press.
    DeselectIfSelectionChanged(over, data);
    // Hover is brought up to date first, so an object hears OnPointerEnter before OnPointerDown,
    // even for a finger that has just landed.
    if (data.pointerEnter.Get() != over) ExitAndEnter(data, over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // When nothing handles the press itself, the click handler stands in as the pressed object and
    // is the one Release sends OnPointerUp to.
    if (!pressed) pressed = click;
    float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.Get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.pointerClick = click;
    // Just remembered here; OnBeginDrag waits until Drag sees enough movement.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
}

// Sends OnPointerUp, then the click, then OnEndDrag. The press fields are cleared before
// OnEndDrag, while pointerDrag and dragging still hold their values during it.
void EventSystem::Release(PointerEventData& data, bool leave) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHere = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* click = data.pointerClick.Get();
    // Both ends must resolve to the same click handler, not the same object: pressing a button's
    // label and releasing on its icon still clicks, while releasing outside does not.
    if (click && click == clickHere && data.eligibleForClick)
        ExecuteEvents::Execute(click, data, &IPointerClickHandler::OnPointerClick);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    // A drag target that never passed the threshold got no OnBeginDrag, so it gets no OnEndDrag.
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A finger that lifts leaves everything; the mouse stays over what it is over.
    if (leave) ExitAndEnter(data, nullptr);
}

void EventSystem::Move(PointerEventData& data) { ExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get()); }

void EventSystem::Drag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(_dragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >=
        // 100 and starts the drag. The distance is from the press position, so slow movement adds
        // up over frames.
        bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) return;
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    // Once a drag goes to someone else, the pressed object hears the release and gives up its click.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Checked again because the handlers above were given this record and may have changed it.
    if (data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Moves the hover from the old object to `entered`, sending exits and enters to whole parent
// chains. Going from one button to its sibling in a panel, the first button exits and the second
// enters, while the panel, their common root, hears nothing.
void EventSystem::ExitAndEnter(PointerEventData& data, GameObject* entered) {
    GameObject* old = data.pointerEnter.Get();
    // With either side missing there is no shared ancestor to spare, so everything in the hovered
    // list exits. If just the old object is missing, the code goes on to enter the new chain.
    if (!entered || !old) {
        // The list is walked from a kept buffer, and the pointer keeps that buffer's storage.
        std::vector<Ref<GameObject>> hovered = std::move(_exitBuffer);
        hovered.clear();
        // Empties data.hovered before the handlers run, so they see a record that hovers nothing.
        hovered.swap(data.hovered);
        for (Ref<GameObject>& h : hovered) ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        hovered.clear();
        if (hovered.capacity() > _exitBuffer.capacity()) _exitBuffer = std::move(hovered);
        if (!entered) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (old == entered) return;
    GameObject* root = CommonRoot(old, entered);
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) {
        // Without a common root the walk goes to the top of the tree. If `entered` is an ancestor
        // of the old object, it is the root itself, so it gets neither an exit nor a second enter.
        if (root && t->gameObject() == root) break;
        ExecuteEvents::Execute(t->gameObject(), data, &IPointerExitHandler::OnPointerExit);
        Ref<GameObject> gone(t->gameObject());
        std::erase(data.hovered, gone);
    }
    data.pointerEnter = entered;
    for (Transform* t = entered->transform(); t; t = t->parent()) {
        if (root && t->gameObject() == root) break;
        ExecuteEvents::Execute(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
        // Recorded innermost first, so a later full exit also runs from child to parent.
        data.hovered.emplace_back(t->gameObject());
    }
}

}  // namespace engine
