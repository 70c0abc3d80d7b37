#pragma once
#include <memory>
#include <vector>

#include "game/carrying/storages/Storage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// Takes an item in and destroys it 3 s later; a destroyed item leaves the list.
class TrashStorage : public Storage {
public:
    std::vector<std::shared_ptr<Currency>> protectedCurrencies;  // designer data

    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;
    // Drops the entries of items destroyed since.
    void LateUpdate() override;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
