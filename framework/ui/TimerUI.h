#pragma once
// The HUD badge of one timed thing: slides in when its countdown starts fresh, shows the time
// left with an icon and a fill, and slides out (stopping the countdown) when it ends.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/TimerElement.h"

namespace ZorvStudio {

class TimerUI : public engine::Behaviour {
public:
    enum class State { Invisible = 0, Visible = 1 };
    static constexpr float kSlideDuration = 0.35f;

    engine::Ref<engine::RectTransform> content;
    engine::Ref<TimerElement> timerElement;
    engine::Ref<engine::TextMeshProUGUI> timeText;
    engine::Ref<engine::Image> fillImage;
    std::vector<engine::Ref<engine::Image>> icons;
    State state = State::Invisible;
    engine::Vector2 hidePosition;

    // Fresh (element stopped, or startFromBeginning): restart, new fill image, slide in.
    // Otherwise the running countdown and its total grow by value.
    void StartTimer(float value, bool startFromBeginning);
    void Show();
    // Slides out and stops the element; nothing at all when already Invisible.
    void Hide();
    void SetIcon(int index);
    void OnUpdate();
    void OnHide();

    void Start() override;
    void OnDestroy() override;

private:
    void SlideTo(engine::Vector2 position);

    engine::Vector2 _showPosition;
};

}  // namespace ZorvStudio
