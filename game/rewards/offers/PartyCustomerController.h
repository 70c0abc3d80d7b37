#pragma once
// The birthday person's offer at the party entrance: it appears once the party is bought, and a
// claim (advertisement or tickets, never free) calls one guest per party chair and walks the
// birthday person to the cake. When the meal is over a countdown brings the birthday person back.
// No show timer and no fade.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/TimerElement.h"
#include "game/rewards/RewardItem.h"

namespace Game::Scripts {

class CafeCustomerManager;
class PartyController;
class RoomCustomerBrain;

class PartyCustomerController : public RewardItem {
public:
    static constexpr float kArrowDuration = 10.0f;
    static constexpr float kCakeDelay = 2.0f;
    static constexpr float kTriggerRadius = 1.3f;

    engine::Ref<CafeCustomerManager> cafeCustomerManager;
    engine::Ref<PartyController> partyController;
    engine::Ref<RoomCustomerBrain> roomCustomerBrain;  // the birthday person
    engine::Ref<engine::Transform> lookDirection;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::TextMeshProUGUI> timerText;
    engine::Ref<ZorvStudio::TimerElement> timerElement;
    std::vector<engine::Ref<engine::GameObject>> showContainers;
    std::vector<engine::Ref<engine::GameObject>> canvasObjects;  // 0 the rewarded price, 1 the free one
    engine::Ref<engine::SphereCollider> sphereCollider;

    void Awake() override;

    void OnActivated();
    void OnReset();
    void SetTutorialShowing(bool state);
    void TryDisableArrows();
    void DisableArrows();
    void SetText(const std::string& text);
    void ToggleContainers(bool state);
    void LoadPopupActivity();
    void GetRewardForFree() override;
    void OnTutorialFinished() override {}

    bool isActivated() const { return _isActivated; }
    bool isTutorialShowing() const { return _isTutorialShowing; }
    const std::string& completedKey() const { return _isCompletedKey; }

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void Init() override;
    void SetKeys() override;
    void SetActiveStuff() override;
    void SetInactiveStuff() override;
    void OnRewardComplete() override;
    void CheckShowTimer() override {}
    void CheckFadeTimer() override {}
    // The party never moves, so the area test says nothing: its claim frames the guests once.
    bool CameraShowReturnState() const override { return false; }

private:
    engine::Routine HideArrowsAfter();
    engine::Routine FirstClaim();
    void OnCountdownUpdate();
    void OnCountdownFinished();

    std::string _isCompletedKey;
    bool _isCompletedOnce = false;
    bool _isTutorialShowing = false;
    bool _isActivated = false;
    bool _quietClose = false;
    engine::Coroutine _arrowRoutine;
    engine::Ref<ZorvStudio::TimerElement> _timerSource;
    engine::Ref<engine::GameObject> _arrowPoint;
};

}  // namespace Game::Scripts
