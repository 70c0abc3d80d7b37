/*
 * Moves a modal dialog between Hidden and Showing, with a scale tween on the content box and a
 * fade on the overlay. Show and Hide switch the state first, then tell the listeners and the
 * PopupManager registry, and last run the transition or jump to its end. The did-show and did-hide
 * events mark that end. The reward methods wrap these two and report a skipped offer.
 */
#include "framework/ui/Popup.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UiServices.h"

namespace ZorvStudio {

void Popup::Awake() {
    // The scale is recorded before any transition changes it, as later shows return to it.
    if (popupContent) _initialScale = popupContent->localScale();
    // Acts only on a popup whose state was preset to Showing; a hidden one returns at once.
    Hide(false, false);
}

void Popup::Start() {
    if (closeButton) closeButton->onClick.Attach(this, &Popup::CloseButtonClick);
}

void Popup::OnDestroy() {
    if (closeButton) closeButton->onClick.Detach(this, &Popup::CloseButtonClick);
}

void Popup::Show(bool animated) {
    if (state == State::Showing) return;
    StopTransition();
    // Set before any callback runs, so a handler that calls Show again is ignored.
    state = State::Showing;
    if (popupContent) popupContent->gameObject()->SetActive(true);
    if (overlay) engine::Tweens::KillByTarget(overlay.Get());
    OnShow();
    onWillShow.Raise();

    // AddPopup raises the opened event at once; with the close handler still attached, the popup
    // would hide itself on its own opening.
    DetachFromOpenedEvents();
    if (PopupManager* manager = PopupManager::Instance()) manager->AddPopup(this, isCritical);
    if (hidePanelOnPanelOpened) AttachToOpenedEvents();

    for (auto& object : openObjects)
        if (object) object->SetActive(true);
    UiServices::SetJoystickImageColor(false);

    if (animated) {
        AnimateShow();
        return;
    }
    SetOverlayAlpha(showAlpha);
    onDidShow.Raise();
    // An animated hide leaves the content at scale zero, so showing without animation has to
    // restore it.
    if (popupContent) popupContent->SetLocalScale(_initialScale);
}

void Popup::Hide(bool animated, bool showJoystick) {
    if (state == State::Hidden) return;
    StopTransition();
    state = State::Hidden;
    if (overlay) engine::Tweens::KillByTarget(overlay.Get());
    onWillHide.Raise();
    // The popup leaves the registry before its closing animation, so IsAnyPanelOpen stops counting
    // it at once.
    if (PopupManager* manager = PopupManager::Instance()) manager->RemovePopup(this, isCritical);

    if (!animated) {
        SetOverlayAlpha(0.0f);
        FinishHide();
        return;
    }
    AnimateHide();
    if (showJoystick) UiServices::SetJoystickImageColor(true);
    for (auto& object : openObjects)
        if (object) object->SetActive(false);
}

// A new transition cancels the running one, so a stale end never acts on the new state.
void Popup::StopTransition() {
    _scaleTween.Kill(false);
    _scaleTween = {};
}

void Popup::AnimateShow() {
    if (overlay) engine::DOFade(*overlay, showAlpha, showDuration).SetUpdate(true);
    // Without a content box there is no scale tween to wait for, so the end is reported now while
    // the overlay still fades.
    if (!popupContent) {
        UiServices::PlaySelectionHaptic();
        onDidShow.Raise();
        return;
    }
    popupContent->SetLocalScale(engine::Vector3::zero);
    // The tween may end after the popup is destroyed, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<Popup> self(this);
    _scaleTween = engine::DOScale(*popupContent, _initialScale, showDuration)
                      .SetEase(showEase)
                      .SetUpdate(true)
                      .OnComplete([self] {
                          if (!self) return;
                          UiServices::PlaySelectionHaptic();
                          self->onDidShow.Raise();
                      });
}

void Popup::AnimateHide() {
    if (overlay) engine::DOFade(*overlay, 0.0f, hideDuration).SetUpdate(true);
    if (!popupContent) {
        FinishHide();
        return;
    }
    // A show that was cut short leaves a partial scale; the closing animation starts from the full
    // one regardless.
    popupContent->SetLocalScale(_initialScale);
    engine::Ref<Popup> self(this);
    _scaleTween = engine::DOScale(*popupContent, engine::Vector3::zero, hideDuration)
                      .SetEase(hideEase)
                      .SetUpdate(true)
                      .OnComplete([self] {
                          if (self) self->FinishHide();
                      });
}

// Shared end of animated and immediate hides. The content is already inactive when OnHide and then
// the onDidHide listeners run.
void Popup::FinishHide() {
    if (popupContent) popupContent->gameObject()->SetActive(false);
    OnHide();
    onDidHide.Raise();
}

void Popup::SetOverlayAlpha(float alpha) {
    if (!overlay) return;
    engine::Color c = overlay->color();
    c.a = alpha;
    overlay->SetColor(c);
}

void Popup::SetTitleAndDescription(const std::string& title, const std::string& description) {
    if (titleText) titleText->SetText(title);
    if (descriptionText) descriptionText->SetText(description);
}

void Popup::CloseButtonClick() {
    Hide();
    if (IWorldOffer* offer = rewardItem()) offer->SendSkipEvent();
}

void Popup::HideReward() {
    // The state is tested before Hide changes it, so a popup that is already hidden reports no
    // skip.
    if (state == State::Showing)
        if (IWorldOffer* offer = rewardItem()) offer->SendSkipEvent();
    Hide(false, true);
}

void Popup::HideRewardAnimated() {
    if (state == State::Showing)
        if (IWorldOffer* offer = rewardItem()) offer->SendSkipEvent();
    Hide(true, true);
}

void Popup::ShowReward() {
    if (UiServices::isRewardPopupDisabled()) return;
    Show();
}

void Popup::SetRewardItem(IWorldOffer* offer) { _rewardItem.Set(offer); }

IWorldOffer* Popup::rewardItem() const { return _rewardItem.Get(); }

void Popup::SetTimer(const std::string& value) {
    if (!timerText) return;
    // The parent object is switched on along with the text, so a timer whose holder was inactive
    // becomes visible.
    if (engine::Transform* parent = timerText->transform()->parent()) parent->gameObject()->SetActive(true);
    timerText->SetText(value);
}

// The two buttons exclude each other: true shows rewardButton, false shows freeButton.
void Popup::SetButtonsActivity(bool useRewarded) {
    if (rewardButton) rewardButton->gameObject()->SetActive(useRewarded);
    if (freeButton) freeButton->gameObject()->SetActive(!useRewarded);
}

}  // namespace ZorvStudio
