/*
 * Joins a countdown element to its badge: the update event rewrites the text and the finished
 * event hides the badge. The state changes as a slide begins, so repeated Show or Hide calls start
 * no second slide. Start has to run before the first Show, since it records the position to slide
 * to.
 */
#include "framework/ui/TimerUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace ZorvStudio {

void TimerUI::Start() {
    if (timerElement) {
        timerElement->myOnTimerUpdate.Attach(this, &TimerUI::OnUpdate);
        timerElement->myOnTimerFinished.Attach(this, &TimerUI::OnHide);
    }
    if (content) {
        // The authored position is the shown one and must be read before the badge moves to
        // hidePosition.
        _showPosition = content->anchoredPosition();
        content->SetAnchoredPosition(hidePosition);
    }
    state = State::Invisible;
}

void TimerUI::OnDestroy() {
    if (!timerElement) return;
    timerElement->myOnTimerUpdate.DetachAll(this);
    timerElement->myOnTimerFinished.DetachAll(this);
}

void TimerUI::StartTimer(float value, bool startFromBeginning) {
    if (!timerElement) return;
    // A paused element still counts as enabled, so it is extended: with 5 left, StartTimer(10,
    // false) makes 15.
    if (!timerElement->enabled() || startFromBeginning) {
        timerElement->SetFillImage(fillImage.Get());
        timerElement->StartTimer(value);
        Show();
        return;
    }
    timerElement->AddTimer(value);
}

void TimerUI::Show() {
    if (state != State::Invisible) return;
    state = State::Visible;
    SlideTo(_showPosition);
}

void TimerUI::Hide() {
    if (state != State::Visible) return;
    state = State::Invisible;
    SlideTo(hidePosition);
    if (timerElement) timerElement->StopTimer();
}

void TimerUI::SetIcon(int index) {
    // An index outside the list, such as -1, switches all icons off.
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i]) icons[i]->SetEnabled(static_cast<int>(i) == index);
}

void TimerUI::OnUpdate() {
    if (timeText && timerElement) timeText->SetText(timerElement->GetCountdownAsTimeFormat());
}

void TimerUI::OnHide() {
    Hide();
    if (timeText) timeText->SetText("00:00");
}

void TimerUI::SlideTo(engine::Vector2 position) {
    if (!content) return;
    engine::DOAnchorPos(*content, position, kSlideDuration).SetEase(engine::Ease::InOutBack);
}

}  // namespace ZorvStudio
