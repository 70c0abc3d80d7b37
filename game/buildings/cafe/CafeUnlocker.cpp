#include "game/buildings/cafe/CafeUnlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/carrying/CarryingSeams.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/ManagerInterfaces.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

namespace {

Managers::IOnBoarding* OnBoarding() {
    auto* seams = ZorvStudio::ArcadeIdleSystem::CarryingSeams::Current();
    return seams ? Managers::LinkedAs<Managers::IOnBoarding>(seams->onboarding, "CarryingSeams.onboarding") : nullptr;
}

}  // namespace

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
    if (Managers::IOnBoarding* onBoarding = OnBoarding()) onBoarding->ShowMultipleTargets(0);
    if (ISleepSoundManager* sleep = sleepSoundManager.Get()) sleep->SetCafeUnlocked();
    if (auto* game = Managers::GameManager::Instance()) {
        game->onRoomChanged.DetachAll(this);
        game->onRoomChanged.Attach(this, &CafeUnlocker::OnRoomChanged);
    }
}

void CafeUnlocker::OnRoomChanged() {
    auto* game = Managers::GameManager::Instance();
    if (!game || game->currentRoom != roomType) return;
    if (Managers::IOnBoarding* onBoarding = OnBoarding()) onBoarding->SetArrowsActivity(true, true, cafePlayerArrowTransform.Get());
    game->onRoomChanged.DetachAll(this);
}

}  // namespace Game::Scripts
