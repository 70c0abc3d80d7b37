#pragma once
// Base of every modal dialog: a content box that scales in and out over a dimming overlay, on real
// time. Opening one closes the other open surfaces; while open it hides the joystick's images.
// Subclasses hook in through OnShow and OnHide and by overriding Show() and Hide().
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakInterface.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/IWorldOffer.h"
#include "framework/ui/MainPanel.h"

namespace ZorvStudio {

class ButtonChanger;

class Popup : public MainPanel {
public:
    enum class State { Hidden = 0, Showing = 1 };

    State state = State::Hidden;
    engine::Ref<engine::Image> overlay;
    engine::Ref<engine::RectTransform> popupContent;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Button> freeButton;
    engine::Ref<ButtonChanger> ticketButtonChanger;
    engine::Ref<engine::TextMeshProUGUI> titleText;
    engine::Ref<engine::TextMeshProUGUI> descriptionText;
    engine::Ref<engine::TextMeshProUGUI> timerText;
    float showDuration = 0.5f;
    float hideDuration = 0.35f;
    float showAlpha = 0.4f;
    engine::Ease showEase = engine::Ease::OutBack;
    engine::Ease hideEase = engine::Ease::InBack;
    engine::Event<> onWillShow;
    engine::Event<> onDidShow;
    engine::Event<> onWillHide;
    engine::Event<> onDidHide;
    std::vector<engine::Ref<engine::GameObject>> openObjects;
    std::vector<engine::Ref<engine::GameObject>> relatedObjects;

    virtual void Show() { Show(true); }
    void Show(bool animated);
    void Hide() override { Hide(true, true); }
    void Hide(bool animated, bool showJoystick);

    void SetTitleAndDescription(const std::string& title, const std::string& description);
    void CloseButtonClick();
    void HideReward();
    void HideRewardAnimated();
    void ShowReward();
    // An offer that is a scene object is dropped once it is destroyed; any other stays the caller's.
    void SetRewardItem(IWorldOffer* offer);
    IWorldOffer* rewardItem() const;
    void SetTimer(const std::string& value);
    void SetButtonsActivity(bool useRewarded);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    void StopTransition();
    void AnimateShow();
    void AnimateHide();
    void FinishHide();
    void SetOverlayAlpha(float alpha);

    engine::Vector3 _initialScale = engine::Vector3::one;
    engine::WeakInterface<IWorldOffer> _rewardItem;
    engine::TweenHandle _scaleTween;
};

}  // namespace ZorvStudio
