#pragma once
// The level's tutorial controller: leads a new player through the first loop in five steps,
// keeps the step counter in the save-file store, ends the tutorial once and runs the later hints.
// It is the one component linked as CarryingSeams::onboarding, so it implements the storage hooks,
// the guidance that buildings ask for and the end-of-tutorial event.
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/core/events/Singleton.h"
#include "framework/core/events/VoidEvent.h"
#include "game/buildings/IOnboardingGuide.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/IOnboardingSteps.h"
#include "game/characters/IOnboardingEvents.h"
#include "game/shell/onboarding/TransformWithBoolEvent.h"
#include "game/shell/onboarding/TutorialItems.h"

namespace ZorvStudio::ArcadeIdleSystem {
class Storage;
class ResourceItem;
}  // namespace ZorvStudio::ArcadeIdleSystem

namespace Game::Scripts {

class Building;
class Machine;
class PlayerRefs;

// One camera tour: target k is shown by camera k of `myCams`.
struct TutorialTargets {
    std::string name;
    float delay = 1.25f;
    float finalDelay = 0.0f;
    float zoneArrowDistance = 2.0f;
    engine::Ref<engine::Transform> playerArrowDirection;
    engine::Ref<engine::Transform> zoneArrowDirection;
    std::vector<engine::Ref<engine::Transform>> targets;
};

// An object revealed by the tutorial, popped in after its delay.
struct TutorialOpenerObjectGroup {
    engine::Ref<engine::GameObject> openerObject;
    float delay = 0.0f;
};

class OnBoarding : public ZorvStudio::Singleton<OnBoarding>,
                   public ZorvStudio::ArcadeIdleSystem::IOnboardingSteps,
                   public IOnboardingGuide,
                   public IOnboardingEvents,
                   public ZorvStudio::ArcadeIdleSystem::IEditorPanelSetter,
                   public ZorvStudio::ArcadeIdleSystem::IEditorPanelGetter {
public:
    static constexpr std::string_view kObjectName = "OnBoarding";
    static constexpr std::string_view kCountKey = "TutorialCount";
    static constexpr std::string_view kFirstDoneKey = "isFirstTutorialDone";
    static constexpr std::string_view kDrinkTourKey = "isDrinkTutorialDone";  // the drinks tour was shown
    static constexpr int kFinishedCount = 10;
    static constexpr float kReplayDuration = 1.1f;
    static constexpr int kShowPriority = 100;
    static constexpr int kTourPriority = 101;

    OnBoarding();

    bool isTutorialFinished = false;
    engine::Ref<engine::Transform> moneyStack, firstDropZone, secondDropZone, pizzaInput, pizzaOutput;
    engine::Ref<engine::Transform> pizzaProducer, firstDesk, partyLeft, cafeProducer;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::Storage> firstCustomerStorage, pizzaStorage, deskStorage,
        partyLeftStorage;
    engine::Ref<engine::GameObject> tutorialUIObject;
    engine::Ref<engine::GameObject> completedObject;
    engine::Ref<engine::TextMeshProUGUI> tutorialText;
    engine::Ref<engine::Image> tutorialBackground;   // punched when a step is ticked
    engine::Ref<engine::Image> tutorialSprite;       // the state icon
    engine::Ref<engine::Button> tutorialButton;      // a tap replays the step's show
    engine::Ref<engine::Transform> targetTransform;  // the banner's anchor
    engine::Vector3 offset, tabletOffset;
    std::vector<engine::Sprite> sprites;  // [0] pending, [1] done
    float claimTutorialUIDelay = 1.2f;
    float punchDuration = 0.3f;
    float scaleDuration = 0.8f;
    std::vector<std::string> tutorialTexts;
    std::vector<engine::Ref<Building>> tutorialDoneBuildings;
    std::vector<engine::Ref<Building>> tutorialDoneFreeBuildings;
    std::vector<engine::Ref<engine::GameObject>> closeTutorialObjects;
    std::vector<engine::Ref<Machine>> machines;
    std::vector<TutorialOpenerObjectGroup> openerGroup;
    std::vector<TutorialOpenerObjectGroup> openerGroup2;
    engine::Ref<Machine> firstMachine;
    float shiftDistance = 0.0f;
    float drinkDelay = 3.0f;
    int customerDrinkTutorialAmount = 4;
    bool isRewardTutorialShowing = false;
    bool isBuildingTutorialDisabled = false;
    float showDuration = 1.5f;
    bool disableMultipleShowing = false;
    std::vector<TutorialTargets> tutorialTargets;
    std::vector<engine::Ref<engine::VirtualCamera>> myCams;
    engine::Ref<engine::VirtualCamera> targetVirtualCamera;
    engine::Ref<engine::VirtualCamera> followVirtualCamera;  // the player's camera, copied by the others
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<TutorialItems> tutorialItems;
    engine::Ref<PlayerRefs> playerRefs;
    float tutorialCamDuration = 0.0f;

    // Raised for every show request; its listener calls StartTutorial. Without a scene asset the
    // controller makes one and listens to it itself.
    std::shared_ptr<TransformWithBoolEvent> tutorialTrigger;
    // Raised when the last step is done; its listener calls SetFirstTutorialDone (made alike).
    std::shared_ptr<ZorvStudio::VoidEvent> tutorialFinished;

    void RegisterInstance() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsAnyTutorialShowing() const { return _isTutorialShowing || isRewardTutorialShowing; }
    // The banner's current text; empty before any step showed.
    const std::string& bannerText() const { return _bannerText; }

    // Steps.
    void StartRelatedTutorial(int i, bool useCompleted, bool getNextOne) override;
    void AddTarget(engine::Transform* target, float distance, float camDuration, bool state,
                   bool isRealTutorial) override;
    void StartTutorial(const TransformWithBool& payload);
    void RaiseTutorialFinished();
    void RaiseAbTutorialFinished();
    void SetFirstTutorialDone();
    void SaveFinishedSettings();
    // The developer panel's finish button: ends the tutorial a quarter second later.
    void TutorialFinishForEditorPanel();
    void SetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;
    // The show duration is taken in whole seconds, cut toward zero.
    void GetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;

    // Storage hooks.
    int tutorialCount() const override { return _tutorialCount; }
    engine::Transform* firstPizza() const override { return _firstPizza.Get(); }
    void SetFirstPizza(engine::Transform* t) override { _firstPizza = t; }
    engine::Transform* firstDough() const override { return _firstDough.Get(); }
    void SetFirstDough(engine::Transform* t) override { _firstDough = t; }
    void OnCafeTutorialPizzaTakeDone() override;
    void OnCafePartyPizzaTakeDone() override;
    void StartHrUpgradeTutorial() override;
    void OnDeskTakeDone() override;
    void OnPartyTakeDone() override;
    void OnCafeQueueDone() override;
    // A tap on the banner replays the current step's show without counting it.
    void OnTutorialButtonClicked();

    // Machine line.
    int GetHighestIndex() override;
    void UpdateShiftingItems() override;

    // Guidance.
    void ZoneCompleteShort(engine::Transform* target) override;
    void ShowMultipleTargets(int index) override;
    void SetArrowsActivity(bool player, bool zone, engine::Transform* lookTarget) override;
    void SetAllArrowsActivity(bool state) override;
    void SetTempTutorial(bool state, engine::Transform* target) override;
    void CheckTempLooker();
    // Parks both arrows (promotional-video mode).
    void DisableArrows();
    // The follow camera's follow offset, with its rotation and orthographic size.
    engine::Vector3 GetCurrentCameraValues(engine::Quaternion& rotate, float& orthoSize) const;
    // Locks (false) or releases the player's movement.
    void ToggleCharacter(bool state);
    // The level's main camera orthographic (true) or perspective (false); it needs no tutorial,
    // so the costume popup and the mini game call it without one. The tutorial's own camera wins
    // when there is one.
    static void SetCameraOrtho(bool state);
    // Sets the object's state; it grows from nothing back to its scale after `delay`.
    void SetActiveObjectWithDelay(engine::GameObject* obj, float delay, bool state);
    bool movementLocked() const { return _movementLocked; }

    engine::Event<>& onTutorialFinished() override { return _onTutorialFinished; }

    // What the step data and arrows hold now (read by the guidance and tests).
    engine::Transform* tempTarget() const { return _tempTarget.Get(); }
    float tempDistance() const { return _tempDistance; }
    float tempCamDuration() const { return _tempCamDuration; }
    float animatedArrowDistance() const { return _animatedArrowDistance; }
    engine::Transform* currentTransform() const { return _currentTransform.Get(); }
    bool playerArrowActive() const { return _playerArrow; }
    bool zoneArrowActive() const { return _zoneArrow; }
    // Where the player arrow points.
    engine::Transform* playerArrowTarget() const { return _playerArrowTarget.Get(); }
    // The zone arrow's spot and height.
    engine::Transform* zoneArrowTarget() const { return _zoneArrowTarget.Get(); }
    float zoneArrowHeight() const { return _zoneArrowHeight; }
    // Tours asked for, in order (the tour player is not built yet).
    const std::vector<int>& requestedTours() const { return _requestedTours; }

private:
    void ReleaseMovementLock();
    void SaveCount();
    void SetTutorialUI(int index, bool useCompleted, bool getNextOne);
    void SetCurrentTutorialData();
    void PlaceZoneArrow(engine::Transform* target, float height);
    void OnCustomerStorageItemAdd(ZorvStudio::ArcadeIdleSystem::ResourceItem* item);
    void CheckFactoryCustomerTutorial();
    void ListenForDrinkCustomers();
    engine::Routine StartClaimRoutine(int nextIndex, bool getNextOne);
    engine::Routine ClaimAndClose();
    engine::Routine AddTargetWithDelay(engine::Ref<engine::Transform> target, float distance, float camDuration,
                                       bool state, bool isRealTutorial);
    engine::Routine StartCameraTrack(float camDuration);
    engine::Routine ShowCamWithDelay(float delay, engine::Ref<engine::VirtualCamera> cam,
                                     engine::Ref<engine::Transform> target);
    engine::Routine ToggleAllCamsWithDelay(float delay);
    engine::Routine ShowMultipleTargetsWithDelay(float delay, int index);
    engine::Routine GetFreeBuildings();
    engine::Routine ArrowRoutine();
    engine::Routine CheckTempWithDelay();
    engine::Routine FinishWithDelay();
    void SetCameraRotations();
    void PunchItem(engine::Transform* tr, float scale, float duration);
    void ClaimCurrentTutorial();
    void SetBannerVerticalScale(float y);
    void OnTriggerRaised(TransformWithBool payload) { StartTutorial(payload); }
    void SetIcon(size_t index);
    void PointPlayerArrow(engine::Transform* target);

    int _tutorialCount = 1;
    int _stringCount = 0;
    bool _isDataLoaded = false;
    bool _isTutorialShowing = false;
    bool _isRealTutorial = false;
    float _camDuration = 0.0f;
    float _animatedArrowDistance = 0.0f;
    engine::Ref<engine::Transform> _firstPizza, _firstDough, _tempTarget, _currentTransform, _zoneArrowTarget;
    engine::Ref<engine::Transform> _playerArrowTarget, _tempTransform;
    bool _hasTempLooker = false;
    bool _isScaleZero = false;
    float _tempDistance = 0.0f;
    float _tempCamDuration = 0.0f;
    float _zoneArrowHeight = 0.0f;
    bool _playerArrow = false;
    bool _zoneArrow = false;
    bool _movementLocked = false;
    std::string _bannerText;
    std::vector<int> _requestedTours;
    engine::Event<> _onTutorialFinished;
    engine::EventHandle _customerStorageHandle;
    engine::EventHandle _drinkHandle;
    bool _listensForDrinks = false;
};

}  // namespace Game::Scripts
