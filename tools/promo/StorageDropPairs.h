#pragma once
// Pairs of storages between which the recording set makes items jump on a key.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"

namespace Game::Scripts {

struct StorageJumpGroup {
    engine::Ref<ZorvStudio::ArcadeIdleSystem::OutputStorage> outputStorage;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> inputStorage;
};

struct StorageJumpList {
    std::vector<StorageJumpGroup> storageJumpGroups;
};

class StorageDropPairs : public engine::Behaviour {
public:
    StorageJumpList jumpList;

    // The pair at that index, or null.
    const StorageJumpGroup* GetGroups(int index) const {
        if (index < 0 || index >= static_cast<int>(jumpList.storageJumpGroups.size())) return nullptr;
        return &jumpList.storageJumpGroups[static_cast<size_t>(index)];
    }
};

}  // namespace Game::Scripts
