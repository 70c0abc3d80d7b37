/*
 * Records the toggle, the knob's resting place and the starting colours once, then animates knob
 * and background whenever the toggle reports a change. IsOn and SetIsOn run the same setup first,
 * so they also work before Awake.
 */
#include "framework/ui/SwitchToggle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace ZorvStudio {

void SwitchToggle::Initialize() {
    // A set _toggle marks the setup as done; without this test a later call would attach the
    // listener again and could record a moved knob as the off position.
    if (_toggle || !uiHandleRectTransform) return;
    engine::Toggle* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    _toggle = toggle;
    _handlePosition = uiHandleRectTransform->anchoredPosition();
    _handleImage = uiHandleRectTransform->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* parent = uiHandleRectTransform->parent())
        _backgroundImage = parent->gameObject()->GetComponent<engine::Image>();
    if (_backgroundImage) _backgroundDefaultColor = _backgroundImage->color();
    if (_handleImage) _handleDefaultColor = _handleImage->color();
    toggle->onValueChanged.Attach(this, &SwitchToggle::OnSwitch);
    // The listener hears later changes, so a toggle that starts on gets its on look here.
    if (toggle->isOn()) OnSwitch(true);
}

void SwitchToggle::OnDestroy() {
    if (_toggle) _toggle->onValueChanged.Detach(this, &SwitchToggle::OnSwitch);
}

bool SwitchToggle::IsOn() {
    Initialize();
    return _toggle && _toggle->isOn();
}

void SwitchToggle::SetIsOn(bool value) {
    Initialize();
    if (_toggle) _toggle->SetIsOn(value);
}

void SwitchToggle::OnSwitch(bool on) {
    if (uiHandleRectTransform) {
        // On negates both coordinates of the off position: (-30, 0) becomes (30, 0).
        engine::Vector2 target = on ? engine::Vector2(-_handlePosition.x, -_handlePosition.y) : _handlePosition;
        engine::DOAnchorPos(*uiHandleRectTransform, target, kHandleDuration)
            .SetEase(engine::Ease::InOutBack)
            .SetUpdate(true);
    }
    if (_backgroundImage)
        engine::DOColor(*_backgroundImage, on ? backgroundActiveColor : _backgroundDefaultColor, kColorDuration)
            .SetUpdate(true);
}

}  // namespace ZorvStudio
