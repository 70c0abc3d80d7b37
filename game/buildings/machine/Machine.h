#pragma once
// The pizza machine line. Dough dropped into the input storage is handed, at the machine's
// cadence, to the next carrier, which rides the path past the press, sauce, topping and oven
// stations into the output storage. Each awake sauce worker adds its topping and +1 to the pizza.
// The line grows with each unlocked worker building; the first machine runs at tutorial speed
// until the tutorial is done. The worker buildings are sold here too, one at a time, in the
// zone way (their buy zones brought to the machine).
//
// Sections: designer fields (line, worker buildings); line operations; worker buildings.
#include <map>
#include <memory>
#include <vector>
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/Spline.h"
#include "engine/tween/Ease.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/Popup.h"
#include "game/buildings/CustomProducerUpgradeData.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/IMachine.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/remote/WorkerBuildingData.h"
#include "game/state/wallet/CurrencyGroup.h"

namespace Game::Scripts {

class Building;
class MachineSlot;
class PlayerTranslate;
class SauceParticle;

class Machine : public engine::MonoBehaviour,
                public ZorvStudio::ArcadeIdleSystem::IMachine,
                public ZorvStudio::ArcadeIdleSystem::IEditorPanelSetter,
                public ZorvStudio::ArcadeIdleSystem::IEditorPanelGetter {
public:
    static constexpr int kPressing = engine::Animator::StringToHash("Pressing");
    static constexpr int kDomato = engine::Animator::StringToHash("Domato");
    static constexpr int kSauce = engine::Animator::StringToHash("Sauce");
    // Distance before the path's end of each carrier's first position event.
    static constexpr float kFirstEventFromEnd = 2.5f;

    // ---- Designer fields: the line
    float speedMultiplier = 1.0f;
    float tutorialSpeed = 2.0f;
    float pizzaTime = 1.0f;
    bool isFirstMachine = false;
    std::vector<engine::Ref<engine::Transform>> shiftingItems;
    std::vector<engine::Ref<engine::Transform>> otherItems;
    std::vector<engine::Ref<engine::Transform>> rewardPoints;
    float shiftDistance = 0.0f;
    float materialRatio = 2.25f;
    float tileSpeedMultiplier = 0.56f;
    std::vector<float> tileSizes;
    std::vector<float> endSizes;
    std::vector<float> otherSizes;
    std::vector<float> rewardPointSizes;
    engine::Ref<engine::Spline> lineSpline;
    engine::Ref<engine::Transform> splineEndPoint;
    engine::Ref<engine::MeshRenderer> tileRenderer;  // its second material scrolls
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> bakedPizza;
    engine::Ref<engine::Animator> pressAnimator;
    engine::Ref<engine::Animator> furnaceAnimator;
    engine::Ref<engine::Animator> sauceAnimator;
    std::vector<engine::Ref<engine::Animator>> chefAnimator;  // chef i belongs to sauce worker i + 1
    std::vector<engine::Ref<MachineSlot>> machineSlots;
    std::vector<bool> sauces;  // per sauce worker: awake, so its station adds
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> inputStorage;
    engine::Ref<engine::ParticleSystem> furnaceParticleSystem;
    engine::Ref<::Game::Scripts::SauceParticle> sauceParticle;
    engine::Ref<PlayerTranslate> playerTranslate;
    int slotIndexValue = 0;  // pizzas handed to the output; a take lowers it
    int itemCount = 0;       // pizzas on the line now
    float currentSpeed = 0.0f;
    float machineAnimationDuration = 1.0f;
    engine::Ease machineAnimationEase = engine::Ease::Linear;
    bool useCustomItemValue = false;
    int customItemValue = 0;

    // ---- Designer fields: worker buildings
    std::vector<engine::Ref<engine::GameObject>> maxObjects;
    std::vector<engine::Ref<Building>> workerBuildings;
    std::vector<engine::Ref<engine::Transform>> workerModels;
    std::vector<engine::Ref<engine::GameObject>> hideObjects;
    std::vector<engine::Ref<engine::GameObject>> defaultObjects;
    std::vector<engine::Ref<engine::GameObject>> lockObjects;
    std::vector<engine::Ref<engine::GameObject>> machinePopupObjects;
    std::vector<engine::Ref<engine::GameObject>> machineNewObjects;
    std::vector<engine::Ref<Managers::CurrencyGroup>> currencyGroups;
    std::vector<engine::Sprite> iconSprites;  // entry k while k + 1 worker buildings are owned
    std::vector<engine::Sprite> markerSprites;
    std::vector<engine::Ref<engine::TextMeshProUGUI>> remainingAmountText;  // 0: "$" and rest, 1: rest
    engine::Ref<engine::Transform> zonePoint;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> markerImage;
    engine::Ref<engine::Image> remainingFillImage;
    engine::Ref<ZorvStudio::Popup> popup;
    engine::Ref<engine::TextMeshProUGUI> topText2;
    engine::Ref<engine::TextMeshProUGUI> botText;
    engine::Ref<engine::TextMeshProUGUI> botText2;
    engine::Ref<engine::TextMeshProUGUI> zoneText;
    engine::Ref<engine::Image> zoneFillImage;
    float zoneAnimation = 0.4f;
    engine::Ref<engine::HorizontalLayoutGroup> buttonLayout;
    engine::Ref<engine::ParticleSystem> workerParticle;
    engine::Vector3 particleOffset;
    std::map<ZorvStudio::ArcadeIdleSystem::CostType, engine::Ref<Managers::CurrencyGroup>> currencyDic;

    // ---- Line operations
    bool IsWorking() const { return itemCount != 0; }
    void SauceTrue(int sauceIndex) { SetSauce(sauceIndex, true); }
    void SauceFalse(int sauceIndex) { SetSauce(sauceIndex, false); }
    bool IsSauceOn(int sauceIndex) const;
    void OnTutorialFinished() { LoadSpeed(); }
    void IncreaseRoadSize();
    void HackIt(float mSpeed, float mTakeDuration);
    void SetCustomUpgradeData(const CustomProducerUpgradeData& data, int c);
    void SetCustomItemValue(bool dataCustomItemValue, int dataItemValue);
    // Counts the unlocked worker buildings, stores it as the line-length index and returns it.
    int GetCurrentIndex();
    void ShiftItemsTo(float endPoint);
    float GetSplinePosition() const;
    void ItemDropped();
    void PressAnimation();
    void SauceAnimation();
    void FurnaceAnimation();
    void SauceParticle();
    void ChefSauceAnimation(int index);
    void OnBalloonAnimationStarted();
    void LoadSpeed();
    void TutorialSpeed();
    // Line length by the line-length index; with `updateShifting` the onboarding re-places its items.
    void LoadRoadSize(bool updateShifting, bool useTween);
    // Tells the conveyor ride that the line started or stopped.
    void CheckRide();
    // The carrier at the end hands the pizza over: the output's slot and the line's count move.
    void OnPizzaDelivered();

    int slotIndex() const override { return slotIndexValue; }
    void SetSlotIndex(int value) override { slotIndexValue = value; }
    void SetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;
    void GetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;

    int lineLengthIndex() const { return _currentTileSizeIndex; }
    float tileSpeed() const { return _tileSpeed; }
    float beltOffset() const { return _scaleY; }
    float tempPizzaTime() const { return _tempPizzaTime; }
    int nextCarrier() const { return _currentIndex; }

    // ---- Worker buildings
    Building* GetCurrentBuilding();
    int currentWorkerIndex() const { return _currentWorkerIndex; }
    void CheckWorkerMax();
    void UpdateZonePositions();
    // Bound to each worker building's delayed-unlock event.
    void OnNewUnlock(Building* b);
    void SendEvent(ZorvStudio::ArcadeIdleSystem::CostType ct);
    // The popup way; bound in the scene.
    void OnUpgradeZoneComplete() { OpenPopup(); }
    void OnUpgradeZoneExit() { HidePopup(); }
    void OnExitClicked() { HidePopup(); }
    void OpenPopup();
    void SetPopupValues();
    void OnBuyClicked(ZorvStudio::ArcadeIdleSystem::CostType ct);
    const ZorvStudio::RemoteConfigs::WorkerBuildingData& data() const { return _data; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Init();
    void SetSauce(int index, bool value);
    void MachineWorking();
    void PizzaTiming();
    void ApplySpeed(float speed);
    void SetBeltOffset();
    engine::Material* BeltMaterial() const;
    engine::Routine LengthRoutine(bool updateShifting);
    void StartLengthRoutine(bool updateShifting);
    void InitBuildings();
    engine::Routine ZoneRoutine();
    void CheckBuildingZones();
    void PlayWorkerParticle();
    void InitCurrencyDictionary();
    void HidePopup();
    Managers::CurrencyGroup* Group(ZorvStudio::ArcadeIdleSystem::CostType ct) const;
    int CheckCurrencyRemaining(int cost, int remainingAmount);
    void SpendMoneyToBuilding(int amount);
    void OnAdAnswer(bool earned);
    void OnUnlock(ZorvStudio::ArcadeIdleSystem::CostType ct);
    void UnlockRoutine(int cost);
    void UpdateRemainingText();
    void SetDefaults(bool state);
    void OnCompleteTexts(Managers::CurrencyGroup* c);
    static int SetButtonValue(Managers::CurrencyGroup& cg, int i);
    void ShowSprites(int index);
    engine::Routine HidePopupAfter(float delay);
    engine::Routine ParticleAfter(float delay);
    // The game stays paused only while an advertisement runs.
    static void ResumeGame();

    bool _isInitialized = false;
    float _tileSpeed = 0.0f;
    float _tempPizzaTime = 0.0f;
    int _currentIndex = 0;
    int _currentTileSizeIndex = 0;
    int _slotCount = 0;
    float _lineX = 1.0f;
    float _tileSize = 0.0f;
    float _scaleY = 0.0f;
    engine::Coroutine _lengthRoutine;

    int _currentWorkerIndex = 0;
    bool _isCurrentBuildingAvailable = false;
    bool _isZoneChecked = false;
    bool _zonesReady = false;
    bool _unlockLock = false;
    ZorvStudio::RemoteConfigs::WorkerBuildingData _data;
    engine::Ref<Building> _currenBuilding;
};

}  // namespace Game::Scripts
