/*
 * Runs two separate timers from one press: one paces the repeating ticks, the other measures the
 * confirming hold. Update advances both while _pointerDown is set; a release or a completed hold
 * clears that flag.
 */
#include "framework/ui/LongClickButton.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ZorvStudio {

void LongClickButton::OnPointerDown(engine::PointerEventData&) {
    _pointerDown = true;
    if (!_isTickDisabled) onTick.Raise();
}

void LongClickButton::OnPointerUp(engine::PointerEventData&) {
    _pointerDown = false;
    _pointerDownTimer = 0.0f;
    _isFirstTickCompleted = false;
    if (requiredHoldTime > 0.0f) {
        _holdTimer = 0.0f;
        SetFill(0.0f);
    }
}

void LongClickButton::Update() {
    TickStep();
    HoldStep();
}

void LongClickButton::TickStep() {
    if (!_pointerDown || _isTickDisabled) return;
    _pointerDownTimer += engine::Time::deltaTime();
    float rate = _isFirstTickCompleted ? followingTickRate : firstTickRate;
    // The timer restarts from zero, so the overshoot is lost: at 0.1 s per frame a rate of 0.15 is
    // passed at 0.2, giving a tick every 0.2 s.
    if (_pointerDownTimer > rate) {
        onTick.Raise();
        _pointerDownTimer = 0.0f;
        _isFirstTickCompleted = true;
    }
}

void LongClickButton::HoldStep() {
    if (!_pointerDown || requiredHoldTime <= 0.0f) return;
    _holdTimer += engine::Time::deltaTime();
    if (_holdTimer >= requiredHoldTime) {
        // Resetting before the raise means handlers find the button idle, and the next Update
        // cannot confirm again.
        ResetLongClick();
        onLongClick.Raise();
        return;
    }
    SetFill(_holdTimer / requiredHoldTime);
}

void LongClickButton::ResetLongClick() {
    _pointerDown = false;
    _pointerDownTimer = 0.0f;
    _holdTimer = 0.0f;
    SetFill(0.0f);
}

void LongClickButton::SetFill(float amount) {
    if (fillImage) fillImage->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

}  // namespace ZorvStudio
