/*
 * Steers a birthday party from unlocking its items to the reset for the next one. CheckBuildings
 * opens the offer once the items are unlocked, and SetActiveAll marks the claim, after which
 * Update watches for the birthday person. When that person has arrived and the plates all have
 * customers, CheckIsAllFull readies the items and tries the blowing. The flags for claimed,
 * started, reached and full carry this progress, and OnReset clears them.
 */
#include "game/rewards/offers/PartyController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "game/buildings/cafe/Plate.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/rewards/offers/PartyCustomerController.h"
#include "game/rewards/offers/PartyItem.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

// Read before anything can run the check: the offer's start may come first.
void PartyController::Awake() {
    _isTargetShown = engine::SaveSystem::Store().Load<bool>(std::string(ShowTargetKey), false);
}

void PartyController::Start() {
    CheckBuildings();
    InitDesks();
}

void PartyController::Update() {
    // The café's customer code tells nobody when the birthday person gets to the cake.
    if (!_isClaimed || isBirthdayPersonReached) return;
    RoomCustomerBrain* person = birthdayCustomer();
    CustomerMovement* movement = person ? person->customerMovement.Get() : nullptr;
    if (movement && movement->isReached()) OnBirthdayPersonReached();
}

// Null without an offer or while the offer has no customer, so callers must test the result.
RoomCustomerBrain* PartyController::birthdayCustomer() const {
    PartyCustomerController* offer = partyCustomerController.Get();
    return offer ? offer->roomCustomerBrain.Get() : nullptr;
}

engine::Transform* PartyController::container() const {
    PartyCustomerController* offer = partyCustomerController.Get();
    return offer ? offer->container.Get() : nullptr;
}

engine::Transform* PartyController::lookDirection() const {
    PartyCustomerController* offer = partyCustomerController.Get();
    return offer ? offer->lookDirection.Get() : nullptr;
}

// The items are switched on before CheckBuildings initialises them; its last loop switches them
// off again.
void PartyController::OnInit() {
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->SetActiveItems(true);
    CheckBuildings();
}

// Decides whether the party is on offer. Missing references are skipped and do not hold it back,
// while one locked item keeps the offer closed.
void PartyController::CheckBuildings() {
    bool all = true;
    for (const auto& ref : partyItems) {
        PartyItem* item = ref.Get();
        if (!item) continue;
        item->Init();
        if (!item->IsUnlocked()) all = false;
    }
    // With an empty list the loop leaves all at true, which would open a party that has no items,
    // so the earlier state is kept instead.
    if (!partyItems.empty()) _isAllUnlocked = all;
    PartyCustomerController* offer = partyCustomerController.Get();
    if (_isAllUnlocked) {
        MakePartyItemsAvailable();
        // The pointer to the offer is shown once only. The flag is also saved, and Awake loads it,
        // so later sessions do not show it again.
        if (!_isTargetShown) {
            _isTargetShown = true;
            engine::SaveSystem::Store().Save<bool>(std::string(ShowTargetKey), true);
            if (OnBoarding* onBoarding = OnBoarding::Existing()) {
                onBoarding->ZoneCompleteShort(showTarget.Get());
                onBoarding->SetArrowsActivity(true, false, showTarget.Get());
            }
            if (offer) offer->SetTutorialShowing(true);
        }
    } else if (offer) {
        offer->SetActivity(false, false, true);
    }
    // Runs after the branches above because it settles what is visible: each item's active parts
    // are switched off, then the unlocked items are forced active.
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) {
            item->SetActiveItems(false);
            if (item->IsUnlocked()) item->ForceActive();
        }
}

void PartyController::InitDesks() {
    const int perPlate = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount;
    for (const auto& ref : customerDesks) {
        CustomerDesk* desk = ref.Get();
        if (!desk || !desk->inputStorage) continue;
        // Room for one full serving per plate: at 3 items per customer, a desk with 4 plates holds
        // 12.
        desk->inputStorage->capacity = perPlate * static_cast<int>(desk->plates.size());
    }
}

// The false tells the items that the birthday person is not there yet; OnBirthdayPersonReached
// repeats the call with true.
void PartyController::MakePartyItemsAvailable() {
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->OnPartyAvailable(false);
    if (PartyCustomerController* offer = partyCustomerController.Get()) {
        offer->SetActivity(true, false, true);
        offer->OnActivated();
    }
}

// The flag is set before the check, which refuses to start the party without it. The result tells
// whether the party began at once, that is, whether the guests were already seated.
bool PartyController::OnBirthdayPersonReached() {
    isBirthdayPersonReached = true;
    SetItemsAvailable(true);
    return CheckIsAllFull();
}

// Needs both a full table and the birthday person, in either order, so it has to be called again
// as guests sit down. With 3 of 4 plates taken it returns false. A missing group or plate counts
// as not full, and isFull is updated even while the birthday person is still on the way.
bool PartyController::CheckIsAllFull() {
    isFull = true;
    ChairGroup* group = chairGroupRef.Get();
    if (!group)
        isFull = false;
    else
        for (const auto& ref : group->plates) {
            Plate* plate = ref.Get();
            if (!plate || !plate->HasCustomer()) {
                isFull = false;
                break;
            }
        }
    if (!isBirthdayPersonReached || !isFull) return false;
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->OnReady();
    TryBlowing();
    return true;
}

void PartyController::TryBlowing() {
    RoomCustomerBrain* person = birthdayCustomer();
    if (CustomerMovement* movement = person ? person->customerMovement.Get() : nullptr) movement->TryBlowing();
}

// The first item of a party starts the animators and tells the birthday person; _isStarted blocks
// a repeat until OnReset. The blowing is tried after each item.
void PartyController::OnItemAdd() {
    if (!_isStarted) {
        for (const auto& ref : partyItems)
            if (PartyItem* item = ref.Get()) item->SetAnimators(true);
        _isStarted = true;
        if (RoomCustomerBrain* person = birthdayCustomer()) person->OnItemAdd();
    }
    TryBlowing();
}

// Also records the claim: true lets Update begin watching for the birthday person, and false stops
// it.
void PartyController::SetActiveAll(bool state) {
    _isClaimed = state;
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->SetActiveItems(state);
}

void PartyController::ResetStorages() {
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->OnRewardCompleted();
}

void PartyController::SetItemsAvailable(bool isReached) {
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->OnPartyAvailable(isReached);
}

void PartyController::ForceActiveMaterial() {
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->ChangeMaterialActive();
}

void PartyController::OnPreReset(float delay) {
    // An inactive object cannot run the delayed routine, so the items are prepared at once and the
    // delay is ignored.
    if (!gameObject()->activeInHierarchy()) {
        for (const auto& ref : partyItems)
            if (PartyItem* item = ref.Get()) item->OnPreReset();
        return;
    }
    StartCoroutine(PreResetAfter(delay));
}

engine::Routine PartyController::PreResetAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->OnPreReset();
}

void PartyController::OnReset() {
    for (const auto& ref : partyItems)
        if (PartyItem* item = ref.Get()) item->OnReset();
    _isStarted = false;
    // The next party starts from nobody seated and the birthday person at the entrance.
    _isClaimed = false;
    isBirthdayPersonReached = false;
    isFull = false;
    // The offer is reset last, when the items and flags already describe an empty party. What has
    // been unlocked and the shown pointer are kept, since they outlast a single party.
    if (PartyCustomerController* offer = partyCustomerController.Get()) offer->OnReset();
}

}  // namespace Game::Scripts
