/*
 * Matches waiting café customers with free seats. Init starts a coroutine that spawns a customer
 * at intervals while a queue branch is free; the newcomer is seated at once or takes the branch
 * and waits in customerBrains. A new plate, an opened reception or a ready VIP starts another
 * seating attempt, and DequeueCustomer hands the branch back for a later spawn. Taking a plate or
 * a branch off its list is what reserves it. Party guests go straight to their own seats and use
 * neither list.
 */
#include "game/characters/cafe/CafeCustomerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/CarryingSeams.h"
#include "game/characters/IChairGroup.h"
#include "game/characters/cafe/BranchSpline.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

using engine::Vector3;

// Takes effect once; the flag is raised at the very end. The tutorial flag is loaded early because
// GetTutorialCustomers reads it, and the branches come before the spawning because a spawn needs
// one.
void CafeCustomerManager::Init() {
    if (_isInitialized) return;
    engine::SaveStore& store = engine::SaveSystem::Store();
    _isCustomerTutorialDone = store.Load<bool>(CustomerTutorialKey, false);
    LoadBranches();
    StartCallingCustomers();
    if (auto* persist = Managers::PersistManager::Instance()) persist->SetIsCafeUnlocked(true);
    if (ICafeUnlockListener* vacuumer = moneyVacuumer.Get())
        vacuumer->OnBuildingUnlocked();
    else
        engine::Log::Warning(
            "CafeCustomerManager: no moneyVacuumer set; the vacuum offer is not told the café opened.");
    if (ICafeUnlockListener* vip = vipCustomerController.Get())
        vip->OnBuildingUnlocked();
    else
        engine::Log::Warning(
            "CafeCustomerManager: no vipCustomerController set; the VIP offer is not told the café opened.");
    GetTutorialCustomers();
    if (ICafeReception* reception = cafeReception.Get())
        reception->CheckShowKey();
    else
        engine::Log::Warning("CafeCustomerManager: no cafeReception set; the receptionist offer sends no show event.");
    int amount = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount;
    if (amount < 1) {
        // A guest who must eat 0 or fewer never finishes, so the party would never end.
        engine::Log::Warning(engine::StrCat("CafeCustomerManager: rwPartyCustomerEatAmount ", amount,
                                            " is below 1; party guests eat 1."));
        amount = 1;
    }
    partyPizzaAmount = amount;
    _isInitialized = true;
}

// Gathers the free branches: the starting ones first, then those of openers whose key was saved as
// unlocked. Spawns take from the front, so this is also the order in which the branches first
// fill. An opener with an empty key is not restored here.
void CafeCustomerManager::LoadBranches() {
    for (auto& branch : startingBranchSplines) availableBranchSplines.push_back(branch);
    startingBranchSplines.clear();
    _openedOpeners.resize(myOpeners.size(), false);
    engine::SaveStore& store = engine::SaveSystem::Store();
    for (size_t i = 0; i < myOpeners.size(); ++i)
        if (!myOpeners[i].key.empty() && store.Load<bool>(myOpeners[i].key, false)) OpenOpener(i);
    for (auto& branch : availableBranchSplines)
        if (BranchSpline* bs = branch.Get()) bs->gameObject()->SetActive(true);
}

// The mark keeps an opener from lending its branches twice. If OnBuildingUnlock runs before Init,
// the key is already saved and LoadBranches asks for the same opener again; a second listing would
// send two customers to one waiting seat.
void CafeCustomerManager::OpenOpener(size_t index) {
    // Sized here as well, since an unlock may arrive before LoadBranches has done it.
    _openedOpeners.resize(myOpeners.size(), false);
    if (_openedOpeners[index]) return;
    _openedOpeners[index] = true;
    AddNextSplines(myOpeners[index].nextBranchSplines);
}

void CafeCustomerManager::AddNextSplines(const std::vector<engine::Ref<BranchSpline>>& list) {
    for (const auto& branch : list) {
        BranchSpline* bs = branch.Get();
        if (!bs) continue;
        bs->gameObject()->SetActive(true);
        availableBranchSplines.push_back(branch);
    }
}

void CafeCustomerManager::OnBuildingUnlock(int index) {
    if (index < 0 || static_cast<size_t>(index) >= myOpeners.size()) {
        engine::Log::Error(engine::StrCat("CafeCustomerManager: no opener ", index, " (", myOpeners.size(),
                                          " listed); bind the unlock to an existing opener."));
        return;
    }
    const MyOpener& opener = myOpeners[static_cast<size_t>(index)];
    // The saved key is what lets LoadBranches restore these branches next time; without a key the
    // unlock lasts for this level only.
    if (!opener.key.empty()) engine::SaveSystem::Store().Save<bool>(opener.key, true);
    OpenOpener(static_cast<size_t>(index));
}

// Removes the tutorial customers or puts them in the queue, depending on the saved flag. The spawn
// coroutine is still in its first wait at this point, so they stand ahead of spawned customers.
// They are given no main path and no branch here.
void CafeCustomerManager::GetTutorialCustomers() {
    for (auto& ref : tutorialCustomerBrains) {
        RoomCustomerBrain* brain = ref.Get();
        if (!brain) continue;
        if (_isCustomerTutorialDone) {
            engine::Object::Destroy(brain->gameObject());
            continue;
        }
        customerBrains.push_back(ref);
        brain->Init(*this, nullptr, deskMoveSpeed, nullptr);
        if (engine::Transform* look = lookDirection.Get()) brain->SetTutorial(*look);
    }
    tutorialCustomerBrains.clear();
}

void CafeCustomerManager::StartCallingCustomers() { StartCoroutine(CallCustomers()); }

engine::Routine CafeCustomerManager::CallCustomers() {
    while (true) {
        // Read anew on each pass, so an interval typed into the editor panel counts from the next
        // wait on.
        co_await engine::WaitForSeconds(spawnInterval);
        SpawnCustomer();
    }
}

bool CafeCustomerManager::CanSpawnCustomer() const {
    return std::any_of(availableBranchSplines.begin(), availableBranchSplines.end(),
                       [](const engine::Ref<BranchSpline>& b) { return b.Get() != nullptr; });
}

// Needs a live branch even when the reception is open, although a customer seated right away
// leaves that branch untouched. Once the dead entries at the front are dropped, the front is live
// or the deque is empty, which is what makes the later front() valid.
void CafeCustomerManager::SpawnCustomer() {
    while (!availableBranchSplines.empty() && !availableBranchSplines.front().Get()) availableBranchSplines.pop_front();
    if (!CanSpawnCustomer()) return;
    const Vector3 at = spawnPoint ? spawnPoint->position() : transform()->position();
    engine::GameObject* go = engine::Instantiate(createdCustomerBrain, at, engine::Quaternion::identity);
    RoomCustomerBrain* brain = go ? go->GetComponent<RoomCustomerBrain>() : nullptr;
    if (!brain) {
        engine::Log::Error(
            "CafeCustomerManager: the customer template has no RoomCustomerBrain; set createdCustomerBrain.");
        if (go) engine::Object::Destroy(go);
        return;
    }
    brain->Init(*this, mainSpline.Get(), deskMoveSpeed, nullptr);
    // Queued before the seating attempt, because a customer who finds a seat removes itself
    // through DequeueCustomer, which searches this list.
    customerBrains.emplace_back(brain);
    if (!(isReceptionReady && brain->TryToGetAvailableChair())) {
        BranchSpline* branch = availableBranchSplines.front().Get();
        availableBranchSplines.pop_front();
        brain->GetBranchSpline(*branch);
    }
    if (engine::Transform* folder = aiFolder.Get()) go->transform()->SetParent(folder);
}

// Closing unseats nobody; opening works through the customers who queued up in the meantime.
void CafeCustomerManager::SetReceptionState(bool state) {
    isReceptionReady = state;
    if (state) TryDequeueCustomers();
}

// While the reception is closed the plate is just listed and waits for a later attempt.
void CafeCustomerManager::AddAvailablePlate(IPlate& plate) {
    plates.emplace_back(&plate);
    TryDequeueCustomers();
}

// Lists the seats without a seating attempt of its own; they come into use with the next spawn or
// dequeue.
void CafeCustomerManager::AddAvailablePlates(const std::vector<IPlate*>& list) {
    for (IPlate* plate : list)
        if (plate) plates.emplace_back(plate);
}

// Drops references to destroyed objects, so that sizes and emptiness checks count live seats and
// customers.
void CafeCustomerManager::PruneQueue() {
    std::erase_if(customerBrains, [](const engine::Ref<RoomCustomerBrain>& c) { return !c.Get(); });
    std::erase_if(plates, [](const engine::WeakInterface<IPlate>& p) { return !p.Get(); });
}

bool CafeCustomerManager::HasFreePlate() {
    PruneQueue();
    return !plates.empty();
}

void CafeCustomerManager::TryDequeueCustomers() {
    if (!isReceptionReady) return;
    PruneQueue();
    // Fixed before the loop, because seating shrinks both lists. The larger count is an upper
    // bound: 2 plates and 5 customers give 5 attempts, and once both plates are taken the rest
    // return at HasFreePlate.
    const size_t n = std::max(plates.size(), customerBrains.size());
    for (size_t i = 0; i < n; ++i) GetFirstCustomerInQueue();
}

// One attempt at filling one seat. A ready VIP goes ahead of the queue and uses up the attempt,
// even if its object is gone by then.
void CafeCustomerManager::GetFirstCustomerInQueue() {
    if (!HasFreePlate()) return;
    if (_isVipReady) {
        // Lowered before OnDequeue, so that a seating attempt made during that call moves on to
        // the queue instead of serving the VIP again.
        _isVipReady = false;
        if (IVipQueueBrain* vip = _vipBrain.Get()) vip->OnDequeue(*this);
        return;
    }
    if (customerBrains.empty()) return;
    // A seated customer leaves the queue itself, through DequeueCustomer.
    if (RoomCustomerBrain* front = customerBrains.front().Get()) front->TryToGetAvailableChair();
}

// With no free plate the flag stays up, and the VIP is served by the next attempt that finds one.
void CafeCustomerManager::OnVipReady(IVipQueueBrain& vb) {
    _isVipReady = true;
    _vipBrain.Set(&vb);
    GetFirstCustomerInQueue();
}

// The branch is given back only if the customer was still queued and the branch is not listed yet,
// so a repeated call cannot offer one waiting seat to two customers. A null branch simply adds
// nothing.
void CafeCustomerManager::DequeueCustomer(RoomCustomerBrain& customer, BranchSpline* bs) {
    auto it = std::find_if(customerBrains.begin(), customerBrains.end(),
                           [&customer](const engine::Ref<RoomCustomerBrain>& c) { return c.Get() == &customer; });
    if (it != customerBrains.end()) {
        customerBrains.erase(it);
        const bool listed = std::any_of(availableBranchSplines.begin(), availableBranchSplines.end(),
                                        [bs](const engine::Ref<BranchSpline>& b) { return b.Get() == bs; });
        if (bs && !listed) availableBranchSplines.emplace_back(bs);
    }
    // The first departure from the queue ends the tutorial: onboarding is told, and the saved flag
    // makes a later Init destroy the tutorial customers instead of queuing them.
    if (_isCustomerTutorialDone) return;
    if (auto* onboarding = ZorvStudio::ArcadeIdleSystem::CarryingSeams::Onboarding()) onboarding->OnCafeQueueDone();
    engine::SaveSystem::Store().Save<bool>(CustomerTutorialKey, true);
    _isCustomerTutorialDone = true;
}

// Plates without a sit transform are passed over. Distances of 6, 3 and 3 pick index 1: 3 beats 6,
// and the second 3 is not smaller. Erasing the entry reserves the seat, so it stays out of reach
// until it is added again.
IPlate* CafeCustomerManager::GetClosestPlate(const Vector3& position) {
    float best = kMaxSeatDistance;
    // One past the last index, so it stands for "nothing found" until a seat is near enough.
    size_t chosen = plates.size();
    for (size_t i = 0; i < plates.size(); ++i) {
        IPlate* plate = plates[i].Get();
        engine::Transform* sit = plate ? plate->SitTransform() : nullptr;
        if (!sit) continue;
        const float d = Vector3::Distance(position, sit->position());
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    if (chosen == plates.size()) return nullptr;
    IPlate* plate = plates[chosen].Get();
    plates.erase(plates.begin() + static_cast<std::ptrdiff_t>(chosen));
    return plate;
}

// Nothing is reserved here, so several customers may be given the same point.
CafeCustomerManager::PointRandomizer* CafeCustomerManager::GetClosest(
    const engine::Transform& target, const std::vector<engine::Ref<PointRandomizer>>& list) {
    float best = kMaxSeatDistance;
    PointRandomizer* chosen = nullptr;
    for (const auto& ref : list) {
        PointRandomizer* point = ref.Get();
        if (!point) continue;
        const float d = Vector3::Distance(target.position(), point->transform()->position());
        if (d < best) {
            best = d;
            chosen = point;
        }
    }
    return chosen;
}

// Party guests get a fixed amount, the other types a random one. The + 1 makes maxPizza itself
// drawable from a range that excludes its end: 5 and 7 give 5, 6 or 7.
int CafeCustomerManager::GetRandomAmount(Characters::CustomerType type) const {
    if (type == Characters::CustomerType::Party) return partyPizzaAmount;
    return engine::Random::Range(minPizza, maxPizza + 1);
}

// Spawns one guest per live seat of the party's chair group and assigns the seat directly. Both
// early checks matter: without spawn points the modulo below would divide by zero.
void CafeCustomerManager::OnPartyRewardComplete(IPartyController& pc) {
    IChairGroup* group = pc.chairGroup();
    if (!group) {
        engine::Log::Error("CafeCustomerManager: the party has no chair group; no guests come.");
        return;
    }
    if (partySpawnPoints.empty()) {
        engine::Log::Error("CafeCustomerManager: no party spawn points; set partySpawnPoints.");
        return;
    }
    const std::vector<IPlate*> seats = group->Plates();
    for (size_t i = 0; i < seats.size(); ++i) {
        if (!seats[i]) continue;
        // Points are used in turn: with 3 of them, seats 0 to 4 take points 0, 1, 2, 0, 1. A null
        // seat still uses up its turn.
        engine::Transform* point = partySpawnPoints[i % partySpawnPoints.size()].Get();
        const Vector3 at = point ? point->position() : transform()->position();
        engine::GameObject* go = engine::Instantiate(createdPartyCustomerBrain, at, engine::Quaternion::identity);
        RoomCustomerBrain* guest = go ? go->GetComponent<RoomCustomerBrain>() : nullptr;
        if (!guest) {
            engine::Log::Error(
                "CafeCustomerManager: the party template has no RoomCustomerBrain; set createdPartyCustomerBrain.");
            if (go) engine::Object::Destroy(go);
            // Gives up on the remaining seats too, since they would use the same template.
            return;
        }
        guest->Init(*this, nullptr, partyStartSpeed, &pc);
        guest->GetPartyPlate(*seats[i]);
        // The guest of the seat at index 3 is remembered; if that seat is missing, the reference
        // keeps its previous value.
        if (i == 3) firstPartyPerson = go->transform();
        if (engine::Transform* folder = aiFolder.Get()) go->transform()->SetParent(folder);
    }
}

// Copies the current settings into the panel; GetEditorPanelValues goes the other way. Fields the
// panel lacks are skipped.
void CafeCustomerManager::SetEditorPanelValues(IEditorPanel& panel) {
    if (auto* f = panel.customerEatMin()) f->SetInitialValue(static_cast<float>(minPizza));
    if (auto* f = panel.customerEatMax()) f->SetInitialValue(static_cast<float>(maxPizza));
    if (auto* f = panel.customerEatDuration()) f->SetInitialValue(eatDuration);
    if (auto* f = panel.customerMoveSpeed()) f->SetInitialValue(deskMoveSpeed);
    if (auto* f = panel.customerSpawnInterval()) f->SetInitialValue(spawnInterval);
}

void CafeCustomerManager::GetEditorPanelValues(IEditorPanel& panel) {
    // Typed by a tester: counts are whole, at least one, and the range never inverted.
    if (auto* f = panel.customerEatMin()) minPizza = std::max(1, static_cast<int>(f->Value()));
    if (auto* f = panel.customerEatMax()) maxPizza = static_cast<int>(f->Value());
    // Comes after both reads, so the minimum wins: a typed 8 and 3 become 8 and 8. Fractions are
    // cut first, so a minimum of 0.6 turns into 0 and is then raised to 1.
    maxPizza = std::max(maxPizza, minPizza);
    if (auto* f = panel.customerEatDuration()) {
        if (f->Value() > 0.0f)
            eatDuration = f->Value();
        else
            engine::Log::Warning(engine::StrCat("CafeCustomerManager: eat duration ", f->Value(),
                                                " refused; it must be above 0, ", eatDuration, " kept."));
    }
    if (auto* f = panel.customerMoveSpeed()) deskMoveSpeed = f->Value();
    if (auto* f = panel.customerSpawnInterval()) spawnInterval = f->Value();
}

}  // namespace Game::Scripts
