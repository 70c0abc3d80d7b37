#pragma once
#include <vector>

#include "game/carrying/storages/InputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A café customer's request; its amounts are designer data.
class CustomerInputStorage : public InputStorage {
public:
    std::vector<int> amountOfResources;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
