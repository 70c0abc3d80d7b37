#pragma once
// The hire-helper interval: after each stretch of play with the tutorial done and nothing in the
// way (no popup or fader, no sub-mode, no button already showing), it slides in the button that
// offers one more helper for the room the chef is in.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/state/catalogue/RoomType.h"

namespace ZorvStudio {
class PopupManager;
}  // namespace ZorvStudio

namespace Game::Scripts {

namespace Managers {
class ComplexItem;
}  // namespace Managers

class HireHelperReward;
class OnBoarding;

class HireHelperController : public engine::MonoBehaviour {
public:
    engine::Ref<HireHelperReward> factoryHelper;
    engine::Ref<HireHelperReward> cafeHelper;
    float showDelay = 140.0f;
    bool useDebug = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnTutorialFinished() { _isTutorialFinished = true; }
    void OnCafeUnlocked() { _countdownBlocked = false; }
    void OnPopupHide() { _isShowing = false; }
    void UseDebug() {}
    // Developer switch: the next button comes 5 s into the interval.
    void DecreaseDuration();

    void GetPopup();
    // The button for the current room; throws std::out_of_range for a room outside the enumeration.
    HireHelperReward* GetHireHelperReward() const;
    static HireHelperReward* HelperFor(Managers::RoomType room, HireHelperReward* factory, HireHelperReward* cafe,
                                       bool isCafeUnlocked);
    void CheckComplexItems();
    void CheckPanelActivity();

    float timer() const { return _timer; }
    bool isShowing() const { return _isShowing; }
    bool isTutorialFinished() const { return _isTutorialFinished; }

private:
    void Subscribe();
    void Unsubscribe();

    float _timer = 0.0f;
    bool _isTutorialFinished = false;
    bool _countdownBlocked = false;
    bool _isShowing = false;
    bool _isAnyPanelOpen = false;
    bool _isComplexItemEnabled = false;
    bool _started = false;

    engine::Ref<ZorvStudio::PopupManager> _panelSource;
    engine::Ref<Managers::ComplexItem> _mainGate;
    std::vector<engine::Ref<Managers::ComplexItem>> _gates;
    engine::Ref<OnBoarding> _tutorialSource;
};

}  // namespace Game::Scripts
