#pragma once

namespace ZorvStudio {
class RangeInputField;
}  // namespace ZorvStudio

namespace ZorvStudio::ArcadeIdleSystem {

// The developer panel's value fields.
class IEditorPanel {
public:
    virtual ~IEditorPanel() = default;
    virtual RangeInputField* deskCapacity() const = 0;
    // Null on a panel without the field.
    virtual RangeInputField* playerStackCapacity() const { return nullptr; }
    // Fills the fields from the game's current values when the panel opens.
    virtual void SetEditorPanelValues() {}
    // The dough producer's fields; a panel without them gives null.
    virtual RangeInputField* doughStackCapacity() const { return nullptr; }
    virtual RangeInputField* doughProducerDuration() const { return nullptr; }
    // The pizza machine's fields.
    virtual RangeInputField* machineInputCapacity() const { return nullptr; }
    virtual RangeInputField* machineLineSpeed() const { return nullptr; }
    virtual RangeInputField* machineTakeDuration() const { return nullptr; }
    // The tutorial's zone-complete camera seconds.
    virtual RangeInputField* cameraShowDuration() const { return nullptr; }
    // The café customers' fields.
    virtual RangeInputField* customerEatMin() const { return nullptr; }
    virtual RangeInputField* customerEatMax() const { return nullptr; }
    virtual RangeInputField* customerEatDuration() const { return nullptr; }
    virtual RangeInputField* customerMoveSpeed() const { return nullptr; }
    virtual RangeInputField* customerSpawnInterval() const { return nullptr; }
    // The mini game producer's fields.
    virtual RangeInputField* motorProducerDuration() const { return nullptr; }
    virtual RangeInputField* motorProducerCapacity() const { return nullptr; }
    virtual RangeInputField* motorProducerJumpPower() const { return nullptr; }
};

}  // namespace ZorvStudio::ArcadeIdleSystem
