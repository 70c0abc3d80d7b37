/*
 * Keeps one rounded number in step across a slider and a text field. Slider, text and reset input
 * all go through SetFields, and each then raises the change event once.
 */
#include "framework/ui/RangeInputField.h"

#include <charconv>
#include <cmath>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformSystem.h"

namespace ZorvStudio {

float RangeInputField::Round(float value, int digits) {
    // A negative digit count rounds to whole numbers. Otherwise the value is scaled, rounded and
    // scaled back: 1.239 at 2 digits becomes 123.9, 124, then 1.24.
    if (digits < 0) digits = 0;
    double scale = std::pow(10.0, digits);
    return static_cast<float>(std::round(static_cast<double>(value) * scale) / scale);
}

std::string RangeInputField::PlainText(float value) {
    // The shortest form of any float fits well within 32 characters, so the result's error code is
    // not checked.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void RangeInputField::SetFields(float value) {
    _value = Round(value, roundDigits);
    // Both widgets are written without notification, so updating one does not come back as a new
    // user change.
    if (slider) slider->SetValueWithoutNotify(_value);
    if (inputField) inputField->SetTextWithoutNotify(PlainText(_value));
}

void RangeInputField::SetInitialValue(float initValue) {
    if (!engine::PlatformSystem::Current().app().isDevelopmentBuild()) return;
    _initialValue = initValue;
    SetFields(initValue);
}

void RangeInputField::OnSliderChanged(float value) {
    SetFields(value);
    onRangeInputFieldChanged.Raise(this);
}

void RangeInputField::OnInputFieldChanged(const std::string&) {
    // The field's own text is read, as the field may have filtered what was typed.
    const std::string text = inputField ? inputField->text() : std::string();
    float parsed = 0.0f;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, parsed);
    // The whole text must be one finite number. Empty text, "1.5x" and "inf" are ignored, leaving
    // the value as it was and raising no event.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed)) return;
    SetFields(parsed);
    onRangeInputFieldChanged.Raise(this);
}

void RangeInputField::OnResetButtonClick() {
    // Returns to the last value given to SetInitialValue, or to 0 if none was accepted.
    SetFields(_initialValue);
    onRangeInputFieldChanged.Raise(this);
}

void RangeInputField::OnValueChange() {
    if (titleText) titleText->SetText(title);
    if (slider) {
        slider->SetMinValue(sliderMinValue);
        slider->SetMaxValue(sliderMaxValue);
    }
}

}  // namespace ZorvStudio
