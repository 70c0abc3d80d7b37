#pragma once
// A countdown on the scaled clock. Enabled means running (or paused), disabled means stopped or
// finished. Update listeners hear every counted frame; finished listeners hear once when the
// countdown drops below 0, after which it is 0 and the element disables itself.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/TimerData.h"

namespace ZorvStudio {

class TimerElement : public engine::Behaviour {
public:
    engine::Event<> myOnTimerFinished;
    engine::Event<> myOnTimerUpdate;

    // Sets the countdown and the total; a paused element stays paused.
    void StartTimer(float value);
    // No finished event.
    void StopTimer();
    void AddTimer(float value);
    // false pauses, true resumes.
    void SetTimerActivity(bool state) { _isCountdownDisabled = !state; }
    void SetFillImage(engine::Image* image) { _fillImage = image; }

    // "MM:SS" with as many minute digits as needed; also updates the fill image.
    std::string GetCountdownAsTimeFormat();
    // The whole seconds left.
    std::string GetCountdown();
    void SetTimeFormatText(std::string txt) { _timeFormat = std::move(txt); }
    TimerData GetTimerData() const;

    float countdown() const { return _countdown; }
    float total() const { return _value; }
    bool isPaused() const { return _isCountdownDisabled; }
    const std::string& timeFormat() const { return _timeFormat; }

    // "MM:SS" for a number of seconds; a negative countdown reads "00:00".
    static std::string FormatTime(float seconds);

    // Starts stopped, unless StartTimer already ran (on an inactive object, or from another
    // component's creation in the same build): that run counts once the object is active.
    void Awake() override {
        if (!_started) SetEnabled(false);
    }
    void Update() override;

private:
    float _countdown = 0.0f;
    float _value = 0.0f;
    std::string _timeFormat;
    engine::Ref<engine::Image> _fillImage;
    bool _isCountdownDisabled = false;
    bool _started = false;  // StartTimer ran and no stop or finish came since
};

}  // namespace ZorvStudio
