#pragma once
#include "game/carrying/storages/Storage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A storage characters drop into (or collect from, when its trigger is tagged "OutZone"). It takes
// only items of its own currency.
class InputStorage : public Storage {
public:
    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
