#pragma once
// A developer-panel value: a slider and a number field that show the same rounded value.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace ZorvStudio {

class RangeInputField : public engine::Behaviour {
public:
    engine::Ref<engine::TextMeshProUGUI> titleText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> resetButton;
    std::string title;
    float sliderMinValue = 0.0f;
    float sliderMaxValue = 1.0f;
    int roundDigits = 2;
    engine::Event<RangeInputField*> onRangeInputFieldChanged;

    float Value() const { return _value; }

    // Development builds only (the developer panel exists only there); no event.
    void SetInitialValue(float initValue);
    void OnSliderChanged(float value);
    void OnInputFieldChanged(const std::string& value);
    void OnResetButtonClick();
    void OnValueChange();

    // Halves away from zero: 0.125 at 2 digits is 0.13.
    static float Round(float value, int digits);
    // The shortest text that reads back as the same float ("0.13").
    static std::string PlainText(float value);

private:
    void SetFields(float value);

    float _value = 0.0f;
    float _initialValue = 0.0f;
};

}  // namespace ZorvStudio
