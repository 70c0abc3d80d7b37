/*
 * Fades an image in and out again and can hold the camera's blend time at 0 meanwhile. Blink first
 * cancels what an earlier blink left running, then adjusts the blend and starts the fade in, whose
 * completion calls FadeBack to fade out and schedule the restore. While _restorePending is true,
 * _rememberedBlend holds the value to put back.
 */
#include "framework/ui/FadeScreen.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/UiServices.h"

namespace ZorvStudio {

void FadeScreen::Start() {
    _brain = UiServices::MainBrain();
    if (disableImage) disableImage->SetActive(false);
}

void FadeScreen::SetActiveScreenTouchDisable(bool state) {
    if (disableImage) disableImage->SetActive(state);
}

void FadeScreen::Blink(float fadeDelay, bool resetCameraBlend) {
    engine::Tweens::KillById(TweenID);
    if (_restoreRoutine) {
        StopCoroutine(_restoreRoutine);
        _restoreRoutine = {};
    }
    // With a designed blend of 2 s, a second blink before the restore would read 0 here and lose
    // the 2.
    if (engine::CameraBrain* brain = _brain.Get()) {
        // Remember the designed blend only: an outstanding restore already holds it.
        if (!_restorePending) _rememberedBlend = brain->defaultBlend.time;
        if (resetCameraBlend) {
            brain->defaultBlend.time = 0.0f;
            _restorePending = true;
        } else if (_restorePending) {
            RestoreBlend();
        }
    }
    if (!fadeImage) return;
    // The callback runs after the fade, when this screen may be gone, so it tests a Ref before
    // use.
    engine::Ref<FadeScreen> self(this);
    engine::DOFade(*fadeImage, 1.0f, fadeDelay).SetId(TweenID).OnComplete([self, fadeDelay, resetCameraBlend] {
        if (self) self->FadeBack(fadeDelay, resetCameraBlend);
    });
}

void FadeScreen::FadeBack(float fadeDelay, bool resetCameraBlend) {
    // The wait runs alongside the fade out, so the blend returns about 0.1 s after that fade
    // starts, whatever its length.
    if (resetCameraBlend && _restorePending) _restoreRoutine = StartCoroutine(RestoreBlendLater());
    if (fadeImage) engine::DOFade(*fadeImage, 0.0f, fadeDelay).SetId(TweenID);
}

engine::Routine FadeScreen::RestoreBlendLater() {
    co_await engine::WaitForSeconds(kRestoreDelay);
    _restoreRoutine = {};
    RestoreBlend();
}

void FadeScreen::RestoreBlend() {
    if (engine::CameraBrain* brain = _brain.Get()) brain->defaultBlend.time = _rememberedBlend;
    _restorePending = false;
}

}  // namespace ZorvStudio
