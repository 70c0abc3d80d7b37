#include "framework/ui/LongClickButton.h"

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
}

void LongClickButton::Update() {
    if (!_pointerDown || _isTickDisabled) return;
    _pointerDownTimer += engine::Time::deltaTime();
    float rate = _isFirstTickCompleted ? followingTickRate : firstTickRate;
    if (_pointerDownTimer > rate) {
        onTick.Raise();
        _pointerDownTimer = 0.0f;
        _isFirstTickCompleted = true;
    }
}

void LongClickButton::ResetLongClick() {
    _pointerDown = false;
    _pointerDownTimer = 0.0f;
    if (fillImage) fillImage->SetFillAmount(0.0f);
}

}  // namespace ZorvStudio
