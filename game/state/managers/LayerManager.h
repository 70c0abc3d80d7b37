#pragma once
// Turns the three designer-set layer names (player, workers, motorbike-level items) into layer
// numbers. A missing name gives -1, which stays cached; only 0 is looked up again on a get.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/events/Singleton.h"

namespace Game::Scripts::Managers {

class LayerManager;

struct MyLayers {
    std::string name;
};

class IPlayerLayerGetter {
public:
    virtual ~IPlayerLayerGetter() = default;
    virtual void SetPlayerLayer(LayerManager& layerManager) = 0;
};

class IWorkerLayerGetter {
public:
    virtual ~IWorkerLayerGetter() = default;
    virtual void GetWorkerLayer(LayerManager& layerManager) = 0;
};

class LayerManager : public ZorvStudio::Singleton<LayerManager> {
public:
    static constexpr std::string_view kObjectName = "LayerManager";

    std::vector<MyLayers> myLayers;  // 0 player, 1 workers, 2 motorbike-level items
    int playerLayerIndex = 0;
    int workerLayerIndex = 0;
    int motorLevelItemIndex = 0;

    void RegisterInstance() override;

    int GetPlayerIndex();
    int GetWorkerIndex();
    int GetMotorLevelItemIndex();
    void FindPlayerLayer() { Find(0, playerLayerIndex); }
    void FindWorkerLayer() { Find(1, workerLayerIndex); }
    void FindMotorLevelItemLayer() { Find(2, motorLevelItemIndex); }
    // Hands this manager to every scene component that implements IPlayerLayerGetter.
    void SetPlayerLayer();

private:
    // A missing list entry is logged and leaves the index as it is.
    void Find(size_t entry, int& index);
};

}  // namespace Game::Scripts::Managers
