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
    virtual RangeInputField* playerStackCapacity() const = 0;
    // Fills the fields from the game's current values when the panel opens.
    virtual void SetEditorPanelValues() = 0;
    // The dough producer's fields; a panel without them gives null.
    virtual RangeInputField* doughStackCapacity() const = 0;
    virtual RangeInputField* doughProducerDuration() const = 0;
    // The pizza machine's fields.
    virtual RangeInputField* machineInputCapacity() const = 0;
    virtual RangeInputField* machineLineSpeed() const = 0;
    virtual RangeInputField* machineTakeDuration() const = 0;
    // The tutorial's zone-complete camera seconds.
    virtual RangeInputField* cameraShowDuration() const = 0;
    // The café customers' fields.
    virtual RangeInputField* customerEatMin() const = 0;
    virtual RangeInputField* customerEatMax() const = 0;
    virtual RangeInputField* customerEatDuration() const = 0;
    virtual RangeInputField* customerMoveSpeed() const = 0;
    virtual RangeInputField* customerSpawnInterval() const = 0;
    // The mini game producer's fields.
    virtual RangeInputField* motorProducerDuration() const = 0;
    virtual RangeInputField* motorProducerCapacity() const = 0;
    virtual RangeInputField* motorProducerJumpPower() const = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
