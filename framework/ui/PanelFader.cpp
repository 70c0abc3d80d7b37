/*
 * Fades the listed images and texts between alpha 0 and the alphas recorded at wake-up. Requests
 * pass through SetFade, where a lock drops those that come too soon and _isStoreOpened filters out
 * those that would change nothing. Opening registers the fader with PopupManager, which makes the
 * other attached surfaces close; closing unregisters it and leaves the final switch-off to a
 * coroutine.
 */
#include "framework/ui/PanelFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UiServices.h"

namespace ZorvStudio {

// The alphas must be read before the first Open, which sets the graphics to 0.
void PanelFader::Awake() {
    for (auto& image : images) RecordAlpha(image.Get());
    for (auto& text : texts) RecordAlpha(text.Get());
}

void PanelFader::RecordAlpha(engine::Graphic* graphic) {
    if (!graphic) return;
    for (auto& [known, alpha] : _oldAlphas)
        if (known.Get() == graphic) return;  // listed twice: the first value stays
    _oldAlphas.emplace_back(graphic, graphic->color().a);
}

float PanelFader::RecordedAlpha(const engine::Graphic& graphic) const {
    for (auto& [known, alpha] : _oldAlphas)
        if (known.Get() == &graphic) return alpha;
    // A graphic that was not listed at wake-up fades to fully opaque.
    return 1.0f;
}

void PanelFader::SetFade(bool state, bool joyStickState) {
    if (_fadeLock) return;
    // The lock is taken even when the request turns out to change nothing, such as opening an open
    // panel.
    _fadeLock = true;
    StartCoroutine(ReleaseLock());
    if (state) {
        if (_isStoreOpened) Close(joyStickState);
        return;
    }
    if (_isStoreOpened) return;
    _isStoreOpened = true;
    Open();
}

engine::Routine PanelFader::ReleaseLock() {
    co_await engine::WaitForSecondsRealtime(fadeDuration);
    _fadeLock = false;
}

void PanelFader::Open() {
    // The fade-in tweens run on scaled time and would stand still if the game were paused at time
    // scale 0.
    engine::Time::SetTimeScale(1.0f);
    UiServices::SetJoystickActive(false);
    if (panel) panel->gameObject()->SetActive(true);
    for (auto& image : images)
        if (image) {
            engine::Color c = image->color();
            c.a = 0.0f;
            image->SetColor(c);
            FadeTo(*image, RecordedAlpha(*image), false);
        }
    for (auto& text : texts)
        if (text) {
            text->SetAlpha(0.0f);
            FadeTo(*text, RecordedAlpha(*text), false);
        }
    // AddPanelFader raises the opened event at once. The close handler is off during that call, so
    // the fader does not react to its own opening, and goes back on afterwards.
    DetachFromOpenedEvents();
    if (PopupManager* manager = PopupManager::Instance()) manager->AddPanelFader(this, isCritical);
    if (hidePanelOnPanelOpened) AttachToOpenedEvents();
}

void PanelFader::Close(bool joystickState) {
    for (auto& image : images)
        if (image) FadeTo(*image, 0.0f, true);
    for (auto& text : texts)
        if (text) FadeTo(*text, 0.0f, true);
    StartCoroutine(FinishClose(joystickState));
    // Unregistering now, before the coroutine resumes, keeps this fader out of its own check for
    // another open one.
    if (PopupManager* manager = PopupManager::Instance()) manager->RemovePanelFader(this, isCritical);
}

engine::Routine PanelFader::FinishClose(bool joystickState) {
    // The extra 0.1 s lets the fade end first: with fadeDuration 0.5 the panel goes off after 0.6
    // s.
    co_await engine::WaitForSecondsRealtime(fadeDuration + 0.1f);
    // A fader that opened meanwhile keeps the joystick off: only the last one out turns it on.
    PopupManager* manager = PopupManager::Existing();
    bool anotherFaderOpen = manager && manager->IsAnyPanelFaderOpen();
    // Turning the joystick off is applied in every case; turning it on is skipped while another
    // fader is registered.
    if (!joystickState || !anotherFaderOpen) UiServices::SetJoystickActive(joystickState);
    if (panel) panel->gameObject()->SetActive(false);
    _isStoreOpened = false;
}

void PanelFader::FadeTo(engine::Graphic& graphic, float alpha, bool realTime) {
    // An earlier fade stalled at time scale 0 must not win over this one once time runs again.
    engine::Tweens::KillByTarget(&graphic);
    engine::DOFade(graphic, alpha, fadeDuration).SetUpdate(realTime);
}

void PanelFader::FindChilds() {
    images.clear();
    texts.clear();
    if (!childTransform) return;
    // Children are pushed in reverse so that they pop in sibling order: for A and B the stack
    // holds B, A, and A with all its descendants is visited before B. childTransform itself is not
    // collected.
    std::vector<engine::Transform*> stack(childTransform->children().rbegin(), childTransform->children().rend());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (auto* text = t->gameObject()->GetComponent<engine::TextMeshProUGUI>()) texts.emplace_back(text);
        if (auto* image = t->gameObject()->GetComponent<engine::Image>()) images.emplace_back(image);
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
}

}  // namespace ZorvStudio
