#pragma once
// The testers' developer panel: loads levels, switches the tester switches, shows the running
// game's tuning values (development builds only) and offers the cheats. Its buttons are bound by
// the scene; the level and close buttons go to the menu manager, which opens the panel.
//
// Sections: creation; levels and tuning; currencies and offers; area, tutorial and dates; the
// mini game and the world cheats; consoles and consent; drinks; reset.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/core/events/ObjectEvent.h"
#include "framework/ui/AsyncButton.h"
#include "framework/ui/Panel.h"
#include "framework/ui/RangeInputField.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/IPlayerEditorPanel.h"
#include "game/characters/customers/CustomerRoad.h"
#include "services/developer/DrinkVariables.h"

namespace Game::Scripts {

class MenuManager;

class EditorPanel : public ZorvStudio::Panel, public IPlayerEditorPanel, public IRoadsPanel {
public:
    using Field = engine::Ref<ZorvStudio::RangeInputField>;
    // Names of the data folder that a reset keeps: the configuration files and the stand-ins'
    // journals.
    static const std::vector<std::string>& KeptOnReset();

    std::shared_ptr<ZorvStudio::ObjectEvent> onEditorPanelChange;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Dropdown> levelsDropdown;
    engine::Ref<engine::Toggle> toggleAnalytics;
    engine::Ref<engine::Toggle> toggleAds;
    engine::Ref<engine::Toggle> toggleRemoteConfigs;
    // The tuning fields, by the values they show.
    struct Tuning {
        Field playerStackCapacity, playerSpeedMultiplier, doughProducerDuration, doughStackCapacity,
            machineInputCapacity, machineLineSpeed, machineTakeDuration, motorProducerDuration, motorProducerCapacity,
            motorProducerJumpPower, deskCapacity, customerEatMin, customerEatMax, customerEatDuration,
            customerMoveSpeed, customerSpawnInterval, cameraShowDuration;
    } tuning;
    engine::Ref<ZorvStudio::AsyncButton> firebaseButton;
    std::array<DrinkVariables, 3> drinkVariables;
    std::array<engine::Ref<CustomerRoad>, 3> customerRoads;
    engine::Ref<MenuManager> listener;

    // ---- creation
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- levels and tuning
    void LoadLevelButtonTapped();
    void CloseButtonTapped();
    // Development builds only: every active setter (resp. getter) of the scenes, with this panel.
    void SetEditorPanelValues() override;
    void GetEditorPanelValues();
    void OnRangeInputFieldChanged() {}
    void OnToggleValueChanged() {}
    void OnItemToggled(engine::Toggle& toggle);

    // ---- currencies and offers
    void AddMoney();
    void AddDiamond();
    void AddTicket();
    void ShowReward(int index);
    void DecreaseHireHelperDuration();

    // ---- area, tutorial and dates
    void SetAreaLevelPizza();
    void SetAreaLevelDonut();
    void FinishTutorial();
    // The next daily-reward, free-diamond, free-ticket and elite dates become now.
    static void CheatTime();
    void CheatTimeButton() { CheatTime(); }

    // ---- the mini game and the world cheats
    void SetMiniGameState(bool state);
    void GetNextMiniGameLevel();
    void JumpStartPoint();
    void JumpCafe();
    void UseInGameHack();
    void DebugBuilding();
    void OnCafeUnlocked();

    // ---- consoles, logs and consent
    void ToggleDebugButton();
    void MaxDebugger();
    void ShowMediationDebugger() { MaxDebugger(); }
    void LogDebugs();
    void OnShowConsentClick(int index);

    // ---- drinks of the three customer roads
    void SetRoads(CustomerRoad* first, CustomerRoad* second, CustomerRoad* third) override;
    void ChangeDrinkValue(const std::string& key);

    // ---- reset: every save goes; the next start is a fresh install
    void ResetData();

    bool isDebugEnabled() const { return _isDebugEnabled; }

    // The tuning fields through the panel's seams.
    ZorvStudio::RangeInputField* deskCapacity() const override { return tuning.deskCapacity.Get(); }
    ZorvStudio::RangeInputField* playerStackCapacity() const override { return tuning.playerStackCapacity.Get(); }
    ZorvStudio::RangeInputField* doughStackCapacity() const override { return tuning.doughStackCapacity.Get(); }
    ZorvStudio::RangeInputField* doughProducerDuration() const override { return tuning.doughProducerDuration.Get(); }
    ZorvStudio::RangeInputField* machineInputCapacity() const override { return tuning.machineInputCapacity.Get(); }
    ZorvStudio::RangeInputField* machineLineSpeed() const override { return tuning.machineLineSpeed.Get(); }
    ZorvStudio::RangeInputField* machineTakeDuration() const override { return tuning.machineTakeDuration.Get(); }
    ZorvStudio::RangeInputField* cameraShowDuration() const override { return tuning.cameraShowDuration.Get(); }
    ZorvStudio::RangeInputField* customerEatMin() const override { return tuning.customerEatMin.Get(); }
    ZorvStudio::RangeInputField* customerEatMax() const override { return tuning.customerEatMax.Get(); }
    ZorvStudio::RangeInputField* customerEatDuration() const override { return tuning.customerEatDuration.Get(); }
    ZorvStudio::RangeInputField* customerMoveSpeed() const override { return tuning.customerMoveSpeed.Get(); }
    ZorvStudio::RangeInputField* customerSpawnInterval() const override { return tuning.customerSpawnInterval.Get(); }
    ZorvStudio::RangeInputField* motorProducerDuration() const override { return tuning.motorProducerDuration.Get(); }
    ZorvStudio::RangeInputField* motorProducerCapacity() const override { return tuning.motorProducerCapacity.Get(); }
    ZorvStudio::RangeInputField* motorProducerJumpPower() const override { return tuning.motorProducerJumpPower.Get(); }
    ZorvStudio::RangeInputField* playerSpeedMultiplier() const override { return tuning.playerSpeedMultiplier.Get(); }

private:
    void ScrollToTop();
    void ResumeAndHide();
    void RefreshDrinks();
    void OnInstallIdLoading();

    bool _isDebugEnabled = false;
    engine::EventHandle _tokenHandle{};
    bool _waitingForToken = false;
};

}  // namespace Game::Scripts
