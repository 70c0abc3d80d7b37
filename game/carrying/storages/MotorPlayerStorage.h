#pragma once
#include "game/carrying/storages/InputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// The motorbike's storage: items stay where their tweens put them, and emptying it keeps the
// objects, which the mini game goes on using.
class MotorPlayerStorage : public InputStorage {
public:
    void ReArrangeSlots() override {}
    void RemoveAllItems() override;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
