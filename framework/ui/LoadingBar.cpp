/*
 * Moves the fill either directly or through the one tween kept in _tween.
 */
#include "framework/ui/LoadingBar.h"

#include "engine/ui/UiTweens.h"

namespace ZorvStudio {

void LoadingBar::Awake() {
    KillTween();
    if (fillImage) fillImage->SetFillAmount(0.0f);
}

void LoadingBar::ChangeProgressBar(float progress, float duration) {
    // Killing comes before both early exits, so a value set at once is not overwritten by an older
    // tween.
    KillTween();
    if (!fillImage) return;
    if (duration == 0.0f) {
        fillImage->SetFillAmount(progress);
        return;
    }
    _tween = engine::DOFillAmount(*fillImage, progress, duration);
}

void LoadingBar::KillTween() {
    _tween.Kill(false);
    _tween = {};
}

void LoadingBar::Show(bool isShow) {
    if (content) content->SetActive(isShow);
}

}  // namespace ZorvStudio
