#pragma once
// The on-screen stick. A press on its area (a raycast-target graphic on its object or below it)
// and a drag give axes in [-1, 1]: the offset from the background's centre over its half size,
// kept inside the unit circle; inside the dead zone both read 0. The handle image follows, and both
// snap back to 0 on release. A floating stick moves its background under the finger on press.
// A disabled stick reads 0 and takes no drag. Found by its object's name ("Movement").
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // The first stick, enabled or not, whose object has this name.
    static Joystick* Find(const std::string& objectName);

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // Drops the held direction and recentres the handle.
    void ResetInput();

    // The circle the stick moves in; the stick's own rectangle when unset.
    RectTransform* background() const;
    void SetBackground(RectTransform* rect) { _background = rect; }
    RectTransform* handle() const { return _handle.Get(); }
    void SetHandle(RectTransform* rect) { _handle = rect; }
    // How far the handle travels, in background radii.
    float handleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = range < 0.0f ? 0.0f : range; }
    // Share of the radius that reads as 0; clamped to [0, 1].
    float deadZone() const { return _deadZone; }
    void SetDeadZone(float zone);
    bool floating() const { return _floating; }
    void SetFloating(bool value) { _floating = value; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void OnDisable() override;

private:
    void ReadPointer(Vector2 screenPoint);
    void LetGo();
    void PlaceHandle();

    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    Vector2 _input;
    Vector2 _backgroundHome;
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    bool _floating = false;
    bool _held = false;
    bool _floated = false;
};

}  // namespace engine
