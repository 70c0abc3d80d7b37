#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// The machine line, whose count of baked items a machine output lowers.
class IMachine {
public:
    virtual ~IMachine() = default;
    virtual int slotIndex() const = 0;
    virtual void SetSlotIndex(int value) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
