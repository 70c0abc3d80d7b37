/*
 * Drives a progress panel through one coroutine: fade in, wait, tween the fill image, hold, fade
 * out. Initialize sets the starting fill and hides the panel; each StartSliderRoutine call cancels
 * the running pass and begins a new one. During the tween the text follows the image's current
 * fill amount, not the target value.
 */
#include "game/shell/progress/ProgressBarController.h"

#include <cmath>

#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/TabletScaler.h"

namespace Game::Scripts {

void ProgressBarController::Start() {
    engine::GameObject* root = panel.Get();
    engine::Transform* anchor = targetTransform.Get();
    if (!root || !anchor || root->transform()->childCount() == 0) return;
    const engine::Vector3 shift = ZorvStudio::TabletScaler::IsTablet() ? tabletOffset : offset;
    root->transform()->GetChild(0)->SetPosition(anchor->position() + shift);
}

void ProgressBarController::Initialize(float startValue) {
    if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(startValue);
    SetTextByRatio(startValue);
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
}

std::string ProgressBarController::GetRatioText(float ratio) {
    // Rounded to a few decimals first so 0.29 reads 29, not 28.
    const double percent = std::round(static_cast<double>(ratio) * 100.0 * 1000.0) / 1000.0;
    // Two thirds gives 66.667 after the rounding, and floor makes that 66, so the text reads "66 /
    // 100".
    return engine::StrCat(static_cast<int>(std::floor(percent)), " / ", "100");
}

void ProgressBarController::SetTextByRatio(float ratio) {
    if (engine::TextMeshProUGUI* text = ratioText.Get()) text->SetText(GetRatioText(ratio));
}

void ProgressBarController::StartSliderRoutine(float targetValue) {
    if (_tweenRoutine) StopCoroutine(_tweenRoutine);
    // The fill tween runs apart from the coroutine, so stopping the coroutine alone would leave
    // the old tween writing to the image.
    engine::Tweens::KillById(kFillTweenId);
    _tweenRoutine = StartCoroutine(Routine(targetValue));
}

engine::Routine ProgressBarController::Routine(float targetValue) {
    // A restart while the panel is fully shown skips the fade but still waits below, 0.5 + 0.3 =
    // 0.8 seconds by default.
    if (!_isShowing) UnFadePanel();
    co_await engine::WaitForSeconds(fadeDuration + fadeOffsetDuration);
    if (engine::Image* fill = fillImage.Get()) {
        // The callback holds references and checks them on each update, since the bar or image may
        // be gone before the tween ends.
        engine::DOFillAmount(*fill, targetValue, fillDuration)
            .SetId(kFillTweenId)
            .OnUpdate([self = engine::Ref<ProgressBarController>(this), ref = engine::Ref<engine::Image>(fill)] {
                engine::Image* image = ref.Get();
                if (ProgressBarController* bar = self.Get(); bar && image) bar->SetTextByRatio(image->fillAmount());
            });
    }
    // The wait starts together with the tween, so it includes the fill time: 1.0 + 0.5 + 6.0 = 7.5
    // seconds by default.
    co_await engine::WaitForSeconds(fillDuration + fadeOffsetDuration2 + afterFillDelay);
    FadePanel();
}

// True hides the panel and false shows it.
void ProgressBarController::SetFade(bool state) {
    if (state)
        FadePanel();
    else
        UnFadePanel();
}

void ProgressBarController::FadePanel() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->SetAlpha(1.0f);
    engine::DOFade(*group, 0.0f, fadeDuration).OnComplete([ref = engine::Ref<ProgressBarController>(this)] {
        if (ProgressBarController* self = ref.Get()) self->_isShowing = false;
    });
}

void ProgressBarController::UnFadePanel() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->SetAlpha(0.0f);
    engine::DOFade(*group, 1.0f, fadeDuration).OnComplete([ref = engine::Ref<ProgressBarController>(this)] {
        if (ProgressBarController* self = ref.Get()) self->_isShowing = true;
    });
}

}  // namespace Game::Scripts
