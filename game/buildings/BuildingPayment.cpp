// The payment half of Building: zones taking money or an advertisement, and what follows a payment.
#include "game/buildings/Building.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/IMenuManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using namespace ZorvStudio::ArcadeIdleSystem;
using Managers::ManagerSeams;

namespace {

// Saves the record once more however the payment ends (left, stopped, destroyed, shut down).
struct SaveOnExit {
    // Shared ownership keeps the record alive until the guard has saved it, even if the building
    // is destroyed first.
    std::shared_ptr<Data::BuildingPersistData> record;
    std::string key;
    ~SaveOnExit() {
        // Nothing is saved without a record, a key or a current engine; the last can be gone
        // during shutdown.
        if (record && !key.empty() && engine::Engine::Current())
            engine::SaveSystem::Store().Save(key, *record, IdleFiles::Buildings());
    }
};

}  // namespace

// ---- Zones and payment

void Building::DropZoneHandle(DropZone& zone) {
    if (!_isInitialized || !IsPlayerVisible()) return;
    // The player passes whatever the zone's state; another character counts only once the zone is
    // ready for action.
    if (!IsPlayerCharacter(zone) && zone.zoneAction.zoneState != ZoneState::ReadyForAction) return;
    // A running payment goes first: an exit and re-entry in one frame would leave one running.
    StopSpending();
    engine::Ref<DropZone> ref(&zone);
    if (IsBuyZone(zone)) {
        if (record().unlocked) return;
        if (zone.zoneType == ZoneType::Rewarded) {
            if (record().cost.RemainingRewardAmount() > 0) DisplayRewardedAd(false);
            return;
        }
        // Paid in full but still locked (saved while waiting for a delayed unlock): finish it now.
        if (record().cost.RemainingAmount() <= 0) {
            StartCoroutine(CheckData(ref));
            return;
        }
        // With an empty wallet no routine starts; the money display shakes instead.
        if (IdleInventory::TotalMoney() <= 0) {
            ShakeMoney();
            return;
        }
        _spendMoneyRoutine = StartCoroutine(SpendMoneyRoutine(ref));
    } else if (IsUpgradeZone(zone)) {
        // Null means there is no further level to buy, so the zone has nothing to do.
        auto next = record().NextUpgrade();
        if (!next) return;
        if (zone.zoneType == ZoneType::Rewarded) {
            DisplayRewardedAd(true);
            return;
        }
        if (IdleInventory::TotalMoney() <= 0) {
            ShakeMoney();
            return;
        }
        if (next->cost.RemainingAmount() > 0) _spendMoneyRoutine = StartCoroutine(SpendMoneyRoutine(ref));
    }
}

// Spreads the full price over moneySpendDuration and hands out whole coins only. With a price of
// 100, 2 seconds and frames of 0.016 s, each frame adds 0.8: the total 0.8 gives 0, 1.6 gives 1
// and 2.4 gives 1 more. A half-paid price therefore takes about half the time.
int Building::GetSpentAmount(int costAmount) {
    _payment += static_cast<double>(engine::Time::deltaTime()) * costAmount / moneySpendDuration;
    double d = _payment - _lastPayment;
    if (d < 1.0) return 0;
    // Storing the floored total carries the unpaid fraction into the next frame; storing _payment
    // itself would lose it.
    _lastPayment = std::floor(_payment);
    return static_cast<int>(std::floor(d));
}

// Returns the cost still open to payment, or null once the building is unlocked, the level has
// moved on or no upgrade is left. The pointer refers to the cost but shares ownership of the
// record or level holding it, so it stays valid even if the level list is rebuilt meanwhile.
std::shared_ptr<Cost> Building::CostToPay(bool isBuy, int level) {
    if (isBuy) return record().unlocked ? nullptr : std::shared_ptr<Cost>(persistData, &record().cost);
    // Ties the payment to the level it began on; otherwise it would run straight on into the price
    // of the next one.
    if (record().currentLevel != level) return nullptr;
    auto next = record().NextUpgrade();
    return next ? std::shared_ptr<Cost>(next, &next->cost) : nullptr;
}

// Pays a little each frame until CostToPay returns null or the character leaves. With a delayed
// unlock, a fully paid building stays locked for a while, and the loop keeps turning with nothing
// to pay until the unlock arrives.
engine::Routine Building::SpendMoneyRoutine(engine::Ref<DropZone> zone) {
    SaveOnExit guard{persistData, _dataKey};
    if (!IsPlayerVisible()) co_return;
    DropZone* z = zone.Get();
    const bool isBuy = z && IsBuyZone(*z);
    if (z && (isBuy || IsUpgradeZone(*z))) {
        const int level = record().currentLevel;
        // Remembered for OnInvisible, which needs the zone and level to find the cost being paid.
        _payingZone = zone;
        _payingLevel = level;
        while (auto cost = CostToPay(isBuy, level)) {
            int amount = GetSpentAmount(cost->amount);
            co_await engine::WaitForEndOfFrame();
            // The zone may have been destroyed during the wait, so the pointer is fetched again.
            z = zone.Get();
            if (!z) co_return;
            // Read again: the wait may have paid it another way, or rebuilt the level list.
            cost = CostToPay(isBuy, level);
            if (z->zoneAction.zoneState == ZoneState::CharacterExit || !cost) {
                SaveData();
                // Leaving rearms the shake, so the next visit with an empty wallet can show it
                // again.
                if (isBuy) _shakeLock = false;
                co_return;
            }
            // Caps the last step: with 3 left to pay and 5 due this frame, 3 is taken.
            amount = std::min(amount, cost->RemainingAmount());
            if (amount > 0) {
                // Credits what the wallet reports as spent, not what was asked for.
                cost->paidAmount += IdleInventory::SpendMoney(amount);
                SaveData();
                if (isBuy && sendMoneyToBuilding && IdleInventory::TotalMoney() > 0 && !isUnlocked)
                    SendMoneyToBuilding();
            }
            // This may unlock or upgrade the building, which makes the next CostToPay call return
            // null and ends the loop.
            co_await CheckData(zone);
        }
    }
    SaveData();
    co_await engine::NextFrame();
}

// Completes a purchase or upgrade if it is due. It runs on every pass of the payment loop, so it
// must cope with a price that is only partly paid.
engine::Routine Building::CheckData(engine::Ref<DropZone> zone) {
    DropZone* z = zone.Get();
    if (!z) co_return;
    if (IsBuyZone(*z)) {
        if (!useDelayedUnlock) {
            // Called whether or not the price is covered; the unlocked flag read below tells if it
            // went through.
            UnlockBuilding(false);
        } else if (!_isUnlockTriggered && record().cost.RemainingAmount() <= 0) {
            // Set before raising, so repeated passes while the building waits for its unlock raise
            // the event only once.
            _isUnlockTriggered = true;
            onDelayedUnlock.Raise(this);
        }
        if (!record().unlocked) {
            TryShakeMoney();
            co_return;
        }
        co_await engine::NextFrame();
    } else if (IsUpgradeZone(*z)) {
        if (auto next = record().NextUpgrade(); next && next->cost.RemainingAmount() <= 0) record().UpgradeLevel(this);
        // A weak link, since the building may be gone by the time the zones finish updating.
        engine::Ref<Building> self(this);
        UpdateZones(false, [self] {
            if (Building* b = self.Get()) b->UpdateObjects(false);
        });
        if (auto next = record().NextUpgrade(); next && next->cost.RemainingAmount() > 0) co_return;
        co_await engine::NextFrame();
    }
}

// Shakes at most once until _shakeLock is cleared; without the lock the payment loop would shake
// on every frame with an empty wallet.
void Building::TryShakeMoney() {
    if (record().unlocked || _shakeLock || IdleInventory::TotalMoney() > 0) return;
    ShakeMoney();
    _shakeLock = true;
}

void Building::ShakeMoney() {
    if (Managers::IMenuManager* menu = ManagerSeams::MenuManager()) menu->ShakeMoney();
}

void Building::StopSpending() {
    if (_spendMoneyRoutine) StopCoroutine(_spendMoneyRoutine);
    _spendMoneyRoutine = {};
}

// The cost is looked up before StopSpending, because afterwards the routine no longer counts as
// running and the paying zone would be ignored.
void Building::OnInvisible() {
    DropZone* zone = _spendMoneyRoutine.IsRunning() ? _payingZone.Get() : nullptr;
    auto cost = zone ? CostToPay(IsBuyZone(*zone), _payingLevel) : nullptr;
    StopSpending();
    // The zone filled and locked for this stay; a player hidden for a moment (a popup, a camera
    // show passing a HUD button over the chef) would find it paying nothing until stepping off.
    // Released, it fills afresh once the player is seen again, and pays the rest.
    if (!cost || cost->RemainingAmount() <= 0) return;
    zone->SetCharacterExit();
    zone->SetCurrentLock(false);
}

// Only the visual note: the payment is already booked. The landing callback looks up both the note
// and the pool again, as either may have gone during the jump.
void Building::SendMoneyToBuilding() {
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    engine::Transform* from = MoneyPoint();
    DropZone* zone = dropZone.Get();
    if (!pool || !from || !zone) return;
    engine::GameObject* note = pool->CreateObject(from->position());
    if (!note) return;
    engine::Ref<engine::GameObject> ref(note);
    engine::DOJump(*note->transform(), zone->transform()->position(), moneyJumpPower, 1, moneyJumpDuration)
        .OnComplete([ref] {
            if (engine::GameObject* go = ref.Get())
                if (auto* p = ZorvStudio::ZObjectPool::Instance()) p->DestroyObject(go);
        });
}

// Pays directly, without a zone, up to what remains; a zero or negative value takes nothing. True
// means the price is covered, but nothing is unlocked here, so that is left to the caller.
bool Building::SpendMoney(int value) {
    int amount = std::min(value, record().cost.RemainingAmount());
    if (amount > 0) record().cost.paidAmount += IdleInventory::SpendMoney(amount);
    SaveData();
    return record().cost.RemainingAmount() <= 0;
}

int Building::GetRemainingAmount() const { return record().cost.RemainingAmount(); }

// Gives the share already paid, not the share left: 30 paid of 120 gives 0.25.
float Building::GetRemainingRatio() const {
    // A free price counts as paid, rather than a division by zero.
    if (record().cost.amount <= 0) return 1.0f;
    return static_cast<float>(record().cost.paidAmount) / static_cast<float>(record().cost.amount);
}

// False also when no wait zone is linked, so callers that treat a missing zone as ready must test
// the link first.
bool Building::IsMandatoryWaitZoneFilled() const {
    const auto* zone = waitZone.Get();
    return zone && zone->zoneAction.zoneState == ZoneState::ReadyForAction;
}

// Each OnAdStarted is matched by OnAdEnded, both when no advertisement manager exists and when the
// answer arrives, even if the building has been destroyed by then.
void Building::DisplayRewardedAd(bool isUpgrade) {
    auto* game = Managers::GameManager::Instance();
    if (game) game->OnAdStarted();
    Managers::AdsManager* ads = Managers::AdsManager::Instance();
    if (!ads) {
        engine::Log::Error(
            engine::StrCat("Building ", _dataKey, ": no advertisement manager; the advertisement is skipped."));
        if (game) game->OnAdEnded();
        return;
    }
    engine::Ref<Building> self(this);
    ads->DisplayRewardedAd([self, isUpgrade](bool watched) {
        if (auto* gm = Managers::GameManager::Instance()) gm->OnAdEnded();
        if (Building* b = self.Get()) b->OnAdAnswer(watched, isUpgrade);
    });
}

void Building::OnAdAnswer(bool watched, bool isUpgrade) {
    if (!watched) return;
    if (auto* gm = Managers::GameManager::Instance()) gm->OnAdWatched();
    if (isUpgrade) {
        // The locked check is made again here because the building may have been unlocked while
        // the advertisement was showing.
        OnFreeUpgraded();
    } else if (!record().unlocked) {
        // One watched advertisement counts as one payment; the unlock follows only when none
        // remain, but the zones are refreshed each time.
        ++record().cost.paidRewardAmount;
        if (record().cost.RemainingRewardAmount() <= 0) OnUnlockedRoutine(record().cost.costType);
        UpdateZones(false, AfterUnlockAction());
    }
    SaveData();
}

void Building::OnFreeUpgraded() {
    auto next = record().NextUpgrade();
    if (!next) return;
    ++next->cost.paidRewardAmount;
    // More advertisements are needed; the count just added is saved by OnAdAnswer after this
    // returns.
    if (next->cost.RemainingRewardAmount() > 0) return;
    record().UpgradeLevel(this);
    engine::Ref<Building> self(this);
    UpdateZones(false, [self] {
        if (Building* b = self.Get()) b->UpdateObjects(false);
    });
    SaveData();
}

}  // namespace Game::Scripts
