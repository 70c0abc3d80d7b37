/*
 * Starting and stopping switch the component itself on and off, while pausing leaves it enabled
 * and skips the counting. The text getters read the remaining time on demand and keep the last
 * result in _timeFormat.
 */
#include "framework/ui/TimerElement.h"

#include <cmath>

#include "engine/core/Time.h"
#include "framework/core/extensions/StringExtensions.h"

namespace ZorvStudio {

void TimerElement::StartTimer(float value) {
    // Set before enabling, because Awake switches the element off while this flag is false.
    _started = true;
    SetEnabled(true);
    _countdown = value;
    _value = value;
}

void TimerElement::StopTimer() {
    _started = false;
    _countdown = 0.0f;
    SetEnabled(false);
}

void TimerElement::AddTimer(float value) {
    // Growing both keeps the fill in proportion: 10 left of 30, plus 10, becomes 20 of 40, or half
    // full.
    _countdown += value;
    _value += value;
}

void TimerElement::Update() {
    if (_isCountdownDisabled) return;
    _countdown -= engine::Time::deltaTime();
    myOnTimerUpdate.Raise();
    // Read again: a listener may have changed it. A restart from a finished listener is undone here.
    if (_countdown < 0.0f) {
        myOnTimerFinished.Raise();
        _countdown = 0.0f;
        _started = false;
        SetEnabled(false);
    }
}

std::string TimerElement::FormatTime(float seconds) {
    // The negated test also turns NaN into 0, which a plain "seconds <= 0" would let through to
    // the integer casts.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    // Fractions are dropped: 125.7 gives 2 minutes and 5 seconds.
    int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return StringExtensions::WithZero(minutes) + ":" + StringExtensions::WithZero(rest);
}

std::string TimerElement::GetCountdownAsTimeFormat() {
    _timeFormat = FormatTime(_countdown);
    if (_fillImage) _fillImage->SetFillAmount(_value != 0.0f ? _countdown / _value : 0.0f);
    return _timeFormat;
}

std::string TimerElement::GetCountdown() {
    _timeFormat = std::to_string(static_cast<long long>(std::trunc(_countdown)));
    return _timeFormat;
}

TimerData TimerElement::GetTimerData() const {
    TimerData data;
    data.isEnabled = enabled();
    data.duration = _countdown;
    return data;
}

}  // namespace ZorvStudio
