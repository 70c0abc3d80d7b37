#pragma once
// The café's unlocker: the café counts as bought when the saved flag is set or its building is
// unlocked; buying it saves the flag, starts the customers, tours the café with the camera and,
// on the player's first entry afterwards, points the arrows inside.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "game/buildings/Building.h"
#include "game/buildings/cafe/RoomUnlocker.h"
#include "game/characters/ICafeCustomerManager.h"
#include "game/characters/ISleepSoundManager.h"

namespace Game::Scripts {

class CafeUnlocker : public RoomUnlocker {
public:
    engine::WeakInterface<ICafeCustomerManager> cafeCustomerManager;
    engine::WeakInterface<ISleepSoundManager> sleepSoundManager;
    engine::Ref<engine::Transform> cafePlayerArrowTransform;
    engine::Ref<Building> building;

    CafeUnlocker() { roomType = Managers::RoomType::Cafe; }

    void OnRoomUnlocked() override;
    void PersistEvents() override;
    bool IsRoomUnlocked() override;

private:
    void OnRoomChanged();
};

}  // namespace Game::Scripts
