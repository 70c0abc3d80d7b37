#pragma once
// Repeats while held: a tick at the press, one once the hold passes firstTickRate, then one each
// time it passes followingTickRate again. The hold is timed on the scaled clock, so a paused game
// repeats nothing.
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
    // Stops the hold until the next press; the fill empties.
    void ResetLongClick();
    void DebugLog() {}

private:
    bool _pointerDown = false;
    bool _isTickDisabled = false;
    bool _isFirstTickCompleted = false;
    float _pointerDownTimer = 0.0f;
};

}  // namespace ZorvStudio
