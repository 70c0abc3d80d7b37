#pragma once
// Repeats while held: a tick at the press, one once the hold passes firstTickRate, then one each
// time it passes followingTickRate again. With a requiredHoldTime above 0 it also confirms: the
// fill grows with the hold, and a hold that lasts requiredHoldTime raises onLongClick once and
// resets the button; an earlier release empties the fill. Holds are timed on the scaled clock,
// so a paused game repeats and confirms nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace ZorvStudio {

class LongClickButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Image> fillImage;
    float requiredHoldTime = 0.0f;
    float firstTickRate = 0.4f;
    float followingTickRate = 0.15f;
    engine::Event<> onLongClick;
    engine::Event<> onTick;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;
    // Ticks allowed or not (the payment buttons follow their interactability).
    void SetActivity(bool b) { _isTickDisabled = !b; }
    // Stops the hold (ticks and confirming) until the next press; the fill empties.
    void ResetLongClick();
    void DebugLog() {}

private:
    bool _pointerDown = false;
    bool _isTickDisabled = false;
    bool _isFirstTickCompleted = false;
    float _pointerDownTimer = 0.0f;
    float _holdTimer = 0.0f;  // the confirming hold; the tick timer restarts at every tick

    void TickStep();
    void HoldStep();
    void SetFill(float amount);
};

}  // namespace ZorvStudio
