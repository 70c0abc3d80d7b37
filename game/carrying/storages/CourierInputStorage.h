#pragma once
#include "game/carrying/storages/InputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A courier's box: items stack in it with no in-flight count and no events.
class CourierInputStorage : public InputStorage {
public:
    engine::Ref<engine::Behaviour> courierTask;  // the courier owning the box (designer link)

    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;

protected:
    void FinishAdd(ResourceItem* item) override;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
