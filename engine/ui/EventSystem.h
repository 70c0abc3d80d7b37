#pragma once
// Turns this frame's touches (or the mouse, pointer -1, when no finger is down) into pointer events
// on the frontmost graphic under each pointer: enter, exit, down, up, click, begin drag, drag and end
// drag. It keeps the selected object. It runs right after the input snapshot, before any Update.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class PointerInputModule;

class EventSystem : public Behaviour {
public:
    // The first enabled event system of the current engine; null when there is none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    // Tells the old object it is deselected and the new one it is selected.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    bool alreadySelecting() const { return _selecting; }

    // Pixels a pressed pointer must move before a drag begins.
    int pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    // The module on this object that holds the pointer options; null when there is none.
    PointerInputModule* currentInputModule() const;

    // Whether the mouse or any finger of this frame is over a graphic that takes hits, as things
    // stand now. With an id: that finger (or -1 for the mouse).
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Every graphic under the pointer's position, front to back.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // One frame of pointers; the interface system calls it after the input snapshot.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool deselectOnBackgroundClick() const;
    bool PointerPosition(int pointerId, Vector2& position) const;
    bool IsOver(Vector2 position) const;
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void Raycast(PointerEventData& data);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data, bool leave);
    void Move(PointerEventData& data);
    void Drag(PointerEventData& data);
    void ExitAndEnter(PointerEventData& data, GameObject* entered);
    PointerEventData& PointerFor(int pointerId, bool& created);
    void DeselectIfSelectionChanged(GameObject* over, BaseEventData& data);

    std::map<int, PointerEventData> _pointers;
    std::map<int, PointerEventData>::node_type _sparePointer;  // a lifted finger's, for the next press
    std::vector<Ref<GameObject>> _exitBuffer;
    std::vector<RaycastResult> _hits;
    std::vector<Touch> _touches;  // the frame's touches, copied for the walk
    Ref<GameObject> _selected;
    bool _selecting = false;
    int _dragThreshold = 10;
};

}  // namespace engine
