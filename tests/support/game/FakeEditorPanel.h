#pragma once
// The developer panel's value fields for tests: each accessor gives the field the test linked
// (null unless set), and the fills are counted. `Base` is the component it sits on (a panel, where
// the test opens it as one), `Panel` the panel interface (one that extends the developer panel's).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/IEditorPanel.h"

namespace game_testing {

template <class Base = engine::Behaviour, class Panel = ZorvStudio::ArcadeIdleSystem::IEditorPanel>
class FakeEditorPanelOn : public Base, public Panel {
public:
    using Field = engine::Ref<ZorvStudio::RangeInputField>;
    Field desk, playerStack, doughStack, doughDuration, machineInput, machineSpeed, machineTake, cameraShow, eatMin,
        eatMax, eatDuration, moveSpeed, spawnInterval, motorDuration, motorCapacity, motorJump;
    int filled = 0;

    ZorvStudio::RangeInputField* deskCapacity() const override { return desk.Get(); }
    ZorvStudio::RangeInputField* playerStackCapacity() const override { return playerStack.Get(); }
    void SetEditorPanelValues() override { ++filled; }
    ZorvStudio::RangeInputField* doughStackCapacity() const override { return doughStack.Get(); }
    ZorvStudio::RangeInputField* doughProducerDuration() const override { return doughDuration.Get(); }
    ZorvStudio::RangeInputField* machineInputCapacity() const override { return machineInput.Get(); }
    ZorvStudio::RangeInputField* machineLineSpeed() const override { return machineSpeed.Get(); }
    ZorvStudio::RangeInputField* machineTakeDuration() const override { return machineTake.Get(); }
    ZorvStudio::RangeInputField* cameraShowDuration() const override { return cameraShow.Get(); }
    ZorvStudio::RangeInputField* customerEatMin() const override { return eatMin.Get(); }
    ZorvStudio::RangeInputField* customerEatMax() const override { return eatMax.Get(); }
    ZorvStudio::RangeInputField* customerEatDuration() const override { return eatDuration.Get(); }
    ZorvStudio::RangeInputField* customerMoveSpeed() const override { return moveSpeed.Get(); }
    ZorvStudio::RangeInputField* customerSpawnInterval() const override { return spawnInterval.Get(); }
    ZorvStudio::RangeInputField* motorProducerDuration() const override { return motorDuration.Get(); }
    ZorvStudio::RangeInputField* motorProducerCapacity() const override { return motorCapacity.Get(); }
    ZorvStudio::RangeInputField* motorProducerJumpPower() const override { return motorJump.Get(); }
};

using FakeEditorPanel = FakeEditorPanelOn<>;

}  // namespace game_testing
