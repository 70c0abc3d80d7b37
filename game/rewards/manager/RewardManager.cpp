/*
 * Lends reward points, switches groups of offers and hands out grants for one level. Each room's
 * first point group is indexed, a point taken through GetRelatedPoint leaves the free lists, and
 * AddPointToList puts it back; nearness is measured from the player transform read in Start. The
 * free functions at the end choose between the room lists and the customer list by a flag, and
 * tolerate a level without a manager. The switches walk rewardItems and step over empty
 * references, while grants and the developer panel go through the linked offer fields.
 */
#include "game/rewards/manager/RewardManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "framework/ui/Panel.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/rewards/ICreativeOffer.h"
#include "game/rewards/RewardItem.h"
#include "game/rewards/RewardPointCalls.h"
#include "game/rewards/offers/HireHelperController.h"
#include "game/rewards/offers/MoneyBag.h"
#include "game/rewards/offers/MoneyVacuumer.h"
#include "game/rewards/offers/ResourceThrower.h"
#include "game/rewards/offers/SuperWorkerItem.h"
#include "game/rewards/offers/Vehicle.h"
#include "game/shell/menus/MenuManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts {

namespace {

const char* RoomName(Managers::RoomType room) {
    switch (room) {
        case Managers::RoomType::Factory:
            return "Factory";
        case Managers::RoomType::Cafe:
            return "Cafe";
        case Managers::RoomType::DFactory:
            return "DFactory";
        case Managers::RoomType::DCafe:
            return "DCafe";
    }
    // Reached only by a value outside the four rooms; the log messages that use this name still
    // get printable text.
    return "?";
}

// Compares the objects the references resolve to, so a null point would match an empty reference.
// Callers rule out null first.
bool Listed(const std::vector<engine::Ref<RewardPoint>>& list, const RewardPoint* point) {
    return std::any_of(list.begin(), list.end(),
                       [point](const engine::Ref<RewardPoint>& p) { return p.Get() == point; });
}

// Takes out every matching entry, so a point listed twice is gone after one call; a point that is
// not listed changes nothing.
void Remove(std::vector<engine::Ref<RewardPoint>>& list, const RewardPoint* point) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [point](const engine::Ref<RewardPoint>& p) { return p.Get() == point; }),
               list.end());
}

}  // namespace

RewardManager::RewardManager() { dontDestroy = false; }

void RewardManager::RegisterInstance() {
    Singleton::RegisterInstance();
    // When the singleton already has another instance, this one must not publish itself, or the
    // seams would point at a manager that Existing() does not return.
    if (Existing() != this) return;
    if (auto* seams = Managers::ManagerSeams::Current()) seams->rewardManager = this;
}

void RewardManager::Start() {
    InitDictionary();
    Managers::LevelManager* levels = Managers::LevelManager::Existing();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    // Gives null when the level has no player refs or they are of another type. _playerTransform
    // then stays unset, and GetClosestPoint answers null for every request.
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (refs) _playerTransform = refs->playerTransform;
    if (!_playerTransform)
        engine::Log::Warning(
            "RewardManager: the current level has no player transform; no reward point is lent until it has.");
}

// Stores positions in rewardPointGroups rather than pointers, so growth of that vector leaves no
// dangling entry. Groups for Factory, Cafe and Factory again give (Factory, 0) and (Cafe, 1); the
// third is logged and skipped.
void RewardManager::InitDictionary() {
    _rewardPointDic.clear();
    for (size_t i = 0; i < rewardPointGroups.size(); ++i) {
        const RoomType room = rewardPointGroups[i].roomType;
        const bool twice = std::any_of(_rewardPointDic.begin(), _rewardPointDic.end(),
                                       [room](const auto& entry) { return entry.first == room; });
        if (twice) {
            engine::Log::Error(
                engine::StrCat("RewardManager: the room ", RoomName(room),
                               " has a second point group; the first is kept, its points are not lent."));
            continue;
        }
        _rewardPointDic.emplace_back(room, i);
    }
    // Lets GetRelatedPoint and FreePoints build the index themselves if they are called before
    // Start. Start still rebuilds it from scratch.
    _dictionaryBuilt = true;
}

// The result points into rewardPointGroups and edits through it change the group itself. Don't
// keep it across a change to that vector. The index check covers groups removed since the index
// was built.
std::vector<engine::Ref<RewardPoint>>* RewardManager::FreePoints(RoomType room) {
    if (!_dictionaryBuilt) InitDictionary();
    for (const auto& [r, index] : _rewardPointDic)
        if (r == room && index < rewardPointGroups.size()) return &rewardPointGroups[index].availablePoints;
    return nullptr;
}

engine::Transform* RewardManager::PlayerTransform() const { return _playerTransform.Get(); }

RewardPoint* RewardManager::GetClosestPoint(const std::vector<engine::Ref<RewardPoint>>& points) const {
    engine::Transform* player = PlayerTransform();
    if (!player) return nullptr;
    const engine::Vector3 from = player->position();
    float best = kPointReach;
    RewardPoint* kept = nullptr;
    for (const auto& ref : points) {
        RewardPoint* point = ref.Get();
        if (!point) continue;
        const float distance = (point->transform()->position() - from).magnitude();
        // Strictly less, starting from kPointReach: a point exactly at that distance is refused,
        // and a tie keeps the earlier one. Distances 12, 7 and 7 give the second point.
        if (distance < best) {
            best = distance;
            kept = point;
        }
    }
    return kept;
}

// Gathers candidates from all requested rooms into a separate list, then picks the nearest
// overall, so the order of rooms has no influence except on a tie. Null means no rooms, no player
// transform, or no active point within reach.
RewardPoint* RewardManager::GetRelatedPoint(const std::vector<RoomType>& rooms) {
    if (rooms.empty()) return nullptr;
    if (!_dictionaryBuilt) InitDictionary();
    std::vector<engine::Ref<RewardPoint>> candidates;
    for (const auto& [room, index] : _rewardPointDic) {
        if (std::find(rooms.begin(), rooms.end(), room) == rooms.end()) continue;
        for (const auto& ref : rewardPointGroups[index].availablePoints) {
            RewardPoint* point = ref.Get();
            // An inactive point is only passed over. It stays in its free list and can be lent
            // once it is active again.
            if (point && point->gameObject()->activeSelf() && point->gameObject()->activeInHierarchy())
                candidates.push_back(ref);
        }
    }
    RewardPoint* found = GetClosestPoint(candidates);
    if (!found) return nullptr;
    // Removed from every indexed group, not just the requested rooms, so a point listed under two
    // rooms cannot be lent a second time through the other one.
    for (const auto& [room, index] : _rewardPointDic) Remove(rewardPointGroups[index].availablePoints, found);
    return found;
}

RewardPoint* RewardManager::GetCustomerPoint(const std::vector<RoomType>& rooms) {
    if (rooms.empty()) return nullptr;
    RewardPoint* found = GetClosestPoint(customerAvailablePoints);
    if (!found) return nullptr;
    // The same point may also be free in its room's list; taking it out there keeps
    // GetRelatedPoint from lending it to another offer.
    if (auto* list = FreePoints(found->roomType)) Remove(*list, found);
    return found;
}

void RewardManager::AddPointToList(RewardPoint* point) {
    if (!point) return;
    // The point's own roomType decides where it goes back, not the group it was taken from.
    auto* list = FreePoints(point->roomType);
    if (!list) {
        engine::Log::Error(engine::StrCat("RewardManager: the point ", point->gameObject()->name(), " of room ",
                                          RoomName(point->roomType), " has no point group; it is not lent again."));
        return;
    }
    // A point returned twice is kept once; a duplicate entry would outlive neither the bookkeeping
    // nor the meaning of a free list, which names each point a single time.
    if (!Listed(*list, point)) list->emplace_back(point);
}

void RewardManager::AddPointToCustomerList(RewardPoint* point) {
    if (point && !Listed(customerAvailablePoints, point)) customerAvailablePoints.emplace_back(point);
}

// ---- switches

void RewardManager::SetRewardsWorking(bool state) {
    for (const auto& ref : rewardItems)
        if (RewardItem* item = ref.Get()) item->SetTimerActivity(state);
}

void RewardManager::DisableVehicleItem() {
    // Matches by reward type, so it reaches each listed offer of type Vehicle and does not depend
    // on the vehicle field.
    for (const auto& ref : rewardItems)
        if (RewardItem* item = ref.Get(); item && item->rewardType == ZorvStudio::RemoteConfigs::RewardType::Vehicle)
            item->DisableItem();
}

void RewardManager::DisableCameras() {
    for (const auto& ref : rewardItems)
        if (RewardItem* item = ref.Get()) item->DisableCameraShowing();
}

void RewardManager::SetRewardsByCreativeData(bool isFree, RewardClaimType claimType, float duration,
                                             const std::string& text) {
    for (const auto& ref : rewardItems)
        if (RewardItem* item = ref.Get()) item->GetCreativeData(isFree, claimType, duration, text);
    // The field is a plain Behaviour, so the cast finds out whether it takes creative data. An
    // empty field or another kind of behaviour is skipped.
    if (auto* producer = dynamic_cast<ICreativeOffer*>(motorPizzaProducer.Get()))
        producer->GetCreativeData(isFree, claimType, duration, text);
}

// Opens nothing itself: it disables the offers whose type is not in rewardTypes and leaves the
// others as they are. A list holding only Vehicle spares the vehicle offers; an empty list
// disables every registered offer.
void RewardManager::ShowRewardsWithCustomDuration(
    const std::vector<ZorvStudio::RemoteConfigs::RewardType>& rewardTypes) {
    for (const auto& ref : rewardItems) {
        RewardItem* item = ref.Get();
        if (item && std::find(rewardTypes.begin(), rewardTypes.end(), item->rewardType) == rewardTypes.end())
            item->DisableItem();
    }
}

void RewardManager::SetCustomShowDuration(const std::vector<CreativeRewardGroup>& groups) {
    for (const auto& ref : rewardItems) {
        RewardItem* item = ref.Get();
        if (!item) continue;
        // The first group of a matching type wins. An offer whose type no group names keeps the
        // duration it had.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [item](const CreativeRewardGroup& g) { return g.rewardType == item->rewardType; });
        if (group != groups.end()) item->SetCustomDuration(*group);
    }
}

void RewardManager::DisableRewards() {
    for (const auto& ref : rewardItems)
        if (RewardItem* item = ref.Get()) item->DisableItem();
    // The producer is held outside rewardItems as a plain Behaviour, so it is turned off through
    // its game object.
    if (engine::Behaviour* producer = motorPizzaProducer.Get()) producer->gameObject()->SetActive(false);
}

void RewardManager::FindRewardItems() {
    // Cleared first, so the result replaces the list set in the scene and a repeated call does not
    // double the entries.
    rewardItems.clear();
    for (RewardItem* item : engine::FindObjectsOfType<RewardItem>(true)) rewardItems.emplace_back(item);
}

// ---- grants and the developer panel

namespace {

// Fetches a linked offer, or logs which field is empty and what is lost. EarnGoldPizza(5) without
// a thrower logs "RewardManager: no resourceThrower is set; 5 gold pizzas is not given." Callers
// must check for null.
template <typename T>
T* Linked(const engine::Ref<T>& ref, const char* field, const std::string& what) {
    T* offer = ref.Get();
    if (!offer) engine::Log::Warning(engine::StrCat("RewardManager: no ", field, " is set; ", what, " is not given."));
    return offer;
}

}  // namespace

void RewardManager::EarnSuperWorker(float seconds) {
    if (auto* offer =
            Linked(superWorkerItem, "superWorkerItem", engine::StrCat("the super worker for ", seconds, " s"))) {
        auto* game = Managers::GameManager::Instance();
        // Without a game manager the super worker is granted for the Factory.
        offer->GetRewardSuperWorker(seconds, game ? game->currentRoom : RoomType::Factory);
    }
}

void RewardManager::EarnGoldPizza(int count) {
    if (auto* offer = Linked(resourceThrower, "resourceThrower", engine::StrCat(count, " gold pizzas")))
        offer->ThrowResourcesFree(count);
}

void RewardManager::EarnVehicle(VehicleType vehicleType, float seconds) {
    if (auto* offer =
            Linked(vehicle, "vehicle", engine::StrCat("the ", VehicleTypeName(vehicleType), " for ", seconds, " s")))
        offer->EarnVehicle(vehicleType, seconds);
}

void RewardManager::EarnVacuumer(float seconds) {
    if (auto* offer = Linked(vacuumer, "vacuumer", engine::StrCat("the vacuum robot for ", seconds, " s")))
        offer->EarnVacuumer(seconds);
}

void RewardManager::SetActiveReward(int index) { StartCoroutine(OpenAfterDelay(index)); }

// Resumes the game and hides the editor panel first, then opens the offer 0.1 s later. An index
// outside 0 to 3 still resumes and hides, but opens nothing.
engine::Routine RewardManager::OpenAfterDelay(int index) {
    if (auto* game = Managers::GameManager::Instance()) game->ResumeGame();
    if (auto* menus = MenuManager::Existing())
        if (ZorvStudio::Panel* panel = menus->editorPanel.Get()) panel->Hide();
    co_await engine::WaitForSeconds(0.1f);
    switch (index) {
        case 0:
            if (auto* offer = Linked(resourceThrower, "resourceThrower", "the gold pizza"))
                offer->SetActivity(true, true, false);
            break;
        case 1:
            if (auto* offer = Linked(moneyBag, "moneyBag", "the money bag")) offer->SetActivity(true, true, false);
            break;
        case 2:
            if (auto* offer = Linked(vehicle, "vehicle", "the vehicle")) offer->SetActivity(true, true, false);
            break;
        case 3:
            // Opens when its show timer may count.
            if (auto* offer = Linked(superWorkerItem, "superWorkerItem", "the super worker"))
                offer->IncreaseShowTimer();
            break;
        default:
            break;
    }
}

// These four take no argument; their numbers must stay in step with the cases in OpenAfterDelay.
void RewardManager::SetActiveResourceThrower() { SetActiveReward(0); }
void RewardManager::SetActiveMoneyBag() { SetActiveReward(1); }
void RewardManager::SetActiveVehicle() { SetActiveReward(2); }
void RewardManager::SetActiveSuperWorker() { SetActiveReward(3); }

void RewardManager::DecreaseHireHelperDuration() {
    if (HireHelperController* helper = hireHelperController.Get())
        helper->DecreaseDuration();
    else
        engine::Log::Warning("RewardManager: no hire-helper controller");
}

// With customerPoint false the point rejoins its room's free list; with true it is only ensured to
// be in the customer list. Does nothing once the manager is gone.
void ReturnRewardPoint(RewardPoint* point, bool customerPoint) {
    RewardManager* manager = RewardManager::Existing();
    if (!point || !manager) return;
    if (customerPoint)
        manager->AddPointToCustomerList(point);
    else
        manager->AddPointToList(point);
}

// Callers must expect null: there may be no manager, no room given, no player transform or no
// point within reach.
RewardPoint* TakeRewardPoint(const std::vector<Managers::RoomType>& rooms, bool customerPoint) {
    RewardManager* manager = RewardManager::Existing();
    if (!manager) return nullptr;
    return customerPoint ? manager->GetCustomerPoint(rooms) : manager->GetRelatedPoint(rooms);
}

}  // namespace Game::Scripts
