#pragma once
// An on/off switch: the knob slides to its mirrored place and the background takes its active
// colour when on, both on real time. Only a real change of state animates.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ZorvStudio {

class SwitchToggle : public engine::Behaviour {
public:
    static constexpr float kHandleDuration = 0.4f;
    static constexpr float kColorDuration = 0.6f;

    engine::Ref<engine::RectTransform> uiHandleRectTransform;
    engine::Color backgroundActiveColor;
    engine::Color handleActiveColor;

    bool IsOn();
    void SetIsOn(bool value);
    void OnSwitch(bool on);

    void Awake() override { Initialize(); }
    void OnDestroy() override;

private:
    void Initialize();

    engine::Ref<engine::Toggle> _toggle;
    engine::Color _backgroundDefaultColor;
    engine::Color _handleDefaultColor;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Image> _handleImage;
    engine::Vector2 _handlePosition;
};

}  // namespace ZorvStudio
