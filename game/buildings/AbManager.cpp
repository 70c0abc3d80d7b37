/*
 * Opens groups of buildings by force when the remote switches allow it. A building reports its own
 * index after its unlock; index 1 leads to group 0 and index 2 to group 1. The forced unlocks
 * report back here in turn, and the chain ends because a building marks its record unlocked before
 * reporting and then ignores further forced unlocks.
 */
#include "game/buildings/AbManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/buildings/Building.h"
#include "game/buildings/BuildingSeams.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

namespace {
const ZorvStudio::RemoteConfigs::RemoteConfig& Remote() {
    return ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
}
}  // namespace

void AbManager::Start() {
    // The test for an empty list guards the access to group 0 below.
    if (!Remote().isSecondDoughProducerUnlocked || relatedBuildings.empty()) return;
    for (const auto& ref : relatedBuildings[0].disabledTutorialBuildings)
        if (Building* b = ref.Get()) b->tutorialTarget = nullptr;
}

void AbManager::TryUnlockBuildings(int abIndex) {
    if (abIndex == 1 && Remote().isSecondDoughProducerUnlocked) {
        UnlockGroup(0);
        if (IOnboardingGuide* onBoarding = BuildingSeams::Guide()) onBoarding->ShowMultipleTargets(kSecondDoughTour);
    } else if (abIndex == 2 && Remote().isSecondMachineWorkersUnlocked) {
        UnlockGroup(1);
    }
}

void AbManager::Debug() {
    if (ZorvStudio::PopupOpener* opener = upgradePopupOpener.Get())
        opener->gameObject()->SetActive(Remote().useUpgradePopupOpener);
}

void AbManager::CheckRemoteAndTryUnlock(bool isRemoteAvailable, int index) {
    // The index counts from 1. An index of 0 wraps to a huge group number, which the range check
    // in UnlockGroup turns into an error line.
    if (isRemoteAvailable) UnlockGroup(static_cast<size_t>(index - 1));
}

void AbManager::UnlockGroup(size_t group) {
    if (group >= relatedBuildings.size()) {
        engine::Log::Error(
            engine::StrCat("AbManager: no building group ", std::to_string(group), "; list it in relatedBuildings."));
        return;
    }
    // A copy: an unlock may reach back here for another group.
    std::vector<engine::Ref<Building>> members = relatedBuildings[group].buildings;
    for (const auto& ref : members)
        if (Building* b = ref.Get()) {
            // Init loads the record; without one UnlockBuilding returns and nothing opens.
            b->Init();
            b->UnlockBuilding(true);
        }
}

}  // namespace Game::Scripts
