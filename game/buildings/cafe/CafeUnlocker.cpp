/*
 * Carries out the café purchase and answers whether it has happened. Buying writes the saved flag,
 * runs the shared unlock, then informs the customer manager, the guide and the sleep sounds. It
 * also subscribes to room changes; that handler stays attached until the current room is the café,
 * then shows the arrows and detaches itself.
 */
#include "game/buildings/cafe/CafeUnlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/buildings/BuildingSeams.h"
#include "game/characters/ICafeCustomerManager.h"
#include "game/characters/ISleepSoundManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

namespace {

IOnboardingGuide* OnBoarding() { return BuildingSeams::Guide(); }

}  // namespace

// The building is initialised before IsUnlocked is asked. Either source alone is enough, so a set
// flag counts even with no building linked.
bool CafeUnlocker::IsRoomUnlocked() {
    Building* cafe = building.Get();
    if (cafe) cafe->Init();
    auto* persist = Managers::PersistManager::Instance();
    return (persist && persist->isCafeUnlocked()) || (cafe && cafe->IsUnlocked());
}

void CafeUnlocker::PersistEvents() {
    if (ICafeCustomerManager* manager = cafeCustomerManager.Get())
        manager->Init();
    else
        engine::Log::Error("CafeUnlocker: no cafeCustomerManager set, so no café customers come.");
}

void CafeUnlocker::OnRoomUnlocked() {
    // The flag first: whatever the unlock event wakes reads the café as open.
    if (auto* persist = Managers::PersistManager::Instance()) persist->SetIsCafeUnlocked(true);
    RoomUnlocker::OnRoomUnlocked();
    if (ICafeCustomerManager* manager = cafeCustomerManager.Get()) manager->CafeUnlockedEvent();
    if (IOnboardingGuide* onBoarding = OnBoarding()) onBoarding->ShowMultipleTargets(0);
    if (ISleepSoundManager* sleep = sleepSoundManager.Get()) sleep->SetCafeUnlocked();
    if (auto* game = Managers::GameManager::Instance()) {
        // Detaching first keeps a repeated unlock from leaving two handlers on the event.
        game->onRoomChanged.DetachAll(this);
        game->onRoomChanged.Attach(this, &CafeUnlocker::OnRoomChanged);
    }
}

void CafeUnlocker::OnRoomChanged() {
    auto* game = Managers::GameManager::Instance();
    if (!game || game->currentRoom != roomType) return;
    if (IOnboardingGuide* onBoarding = OnBoarding())
        onBoarding->SetArrowsActivity(true, true, cafePlayerArrowTransform.Get());
    game->onRoomChanged.DetachAll(this);
}

}  // namespace Game::Scripts
