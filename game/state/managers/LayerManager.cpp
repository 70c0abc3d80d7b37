/*
 * Looks up all three layer numbers when the instance registers and serves them from its fields
 * afterwards. The getters repeat a lookup only while their field is 0, and SetPlayerLayer passes
 * the manager to components that want the player's layer.
 */
#include "game/state/managers/LayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/LayerMask.h"

namespace Game::Scripts::Managers {

void LayerManager::RegisterInstance() {
    Singleton::RegisterInstance();
    if (gameObject()->destroyRequested()) return;
    FindPlayerLayer();
    FindWorkerLayer();
    FindMotorLevelItemLayer();
}

void LayerManager::Find(size_t entry, int& index) {
    if (entry >= myLayers.size()) {
        engine::Log::Error(engine::StrCat("LayerManager: myLayers has no entry ", entry,
                                          "; list the player, worker and motorbike-level layer names."));
        return;
    }
    index = engine::LayerMask::NameToLayer(myLayers[entry].name);
}

// Zero doubles as "not looked up yet", so a player layer that really is 0 costs a lookup on each
// call and still returns 0.
int LayerManager::GetPlayerIndex() {
    if (playerLayerIndex == 0) FindPlayerLayer();
    return playerLayerIndex;
}

int LayerManager::GetWorkerIndex() {
    if (workerLayerIndex == 0) FindWorkerLayer();
    return workerLayerIndex;
}

int LayerManager::GetMotorLevelItemIndex() {
    if (motorLevelItemIndex == 0) FindMotorLevelItemLayer();
    return motorLevelItemIndex;
}

void LayerManager::SetPlayerLayer() {
    for (engine::Behaviour* behaviour : engine::FindObjectsOfType<engine::Behaviour>())
        if (auto* getter = dynamic_cast<IPlayerLayerGetter*>(behaviour)) getter->SetPlayerLayer(*this);
}

}  // namespace Game::Scripts::Managers
