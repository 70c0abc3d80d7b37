/*
 * Carries out the wallet's work on one shared IdleState: registration fills it from the catalogue,
 * the save and the remote tables' later merge, and the static calls then read or change it through
 * the singleton. A change to a total goes to the state first, then to the store, and only then to
 * the events, so listeners read the new totals. Price checks take nothing themselves, and spending
 * takes what is there instead of refusing, so a caller that needs full payment checks first.
 * Unlocked buildings are kept in three separate lists that are not part of the saved state.
 */
#include "game/state/wallet/IdleInventory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/GameStateHooks.h"
#include "game/state/ReadinessReport.h"
#include "game/state/WalletCalls.h"
#include "game/state/saved/IdleFileMigration.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/wallet/IIdleBuilding.h"

namespace ZorvStudio::ArcadeIdleSystem {

namespace {
constexpr float kProducerSearchRange = 4095.0f;

// Compares the objects the references point to now. A reference whose Get() gives null never
// equals a live building, so it cannot hide one from the list.
bool Listed(const std::vector<engine::Ref<engine::Behaviour>>& list, engine::Behaviour* building) {
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == building; });
}
}  // namespace

// ---- creation ----

void IdleInventory::RegisterInstance() {
    // The base call comes first because the check after it reads the outcome: a duplicate is known
    // by its destroy request. The created flag covers a second registration of the same object,
    // which would otherwise replace the live state with defaults.
    Singleton::RegisterInstance();
    // A duplicate removes itself and never touches the saved state.
    if (gameObject()->destroyRequested() || _isCreatedState) return;
    // The order matters. Migration must finish before LoadData asks the store for its key, and the
    // default state must exist before LoadData, which keeps it when nothing has been saved.
    // Readiness is reported last, when the state can be read.
    IdleFileMigration::CheckMigration();
    CreateDefaultData();
    LoadData();
    ReportReadiness(splash, kObjectName);
}

// Leaves a usable state in either case. With no IdleReferences the state is simply empty and the
// error is logged, yet the flag is still set, so registration does not try again.
void IdleInventory::CreateDefaultData() {
    if (!idleReferences) idleReferences = GetComponent<IdleReferences>();
    if (IdleReferences* refs = References()) {
        state = IdleState::CreateState(refs->currencies, refs->characters);
    } else {
        engine::Log::Error("IdleInventory: no IdleReferences on its object; add one with the catalogue lists");
        state = IdleState{};
    }
    _isCreatedState = true;
}

IdleReferences* IdleInventory::References() const { return idleReferences.Get(); }

// A linked component wins; otherwise this object is searched on each call and the result is not
// stored. It can return null, so callers test it before raising anything.
IdleEvents* IdleInventory::Events() const {
    if (IdleEvents* linked = events.Get()) return linked;
    return gameObject() ? GetComponent<IdleEvents>() : nullptr;
}

std::shared_ptr<Currency> IdleInventory::MoneyCurrency() const {
    IdleReferences* refs = References();
    return refs ? refs->moneyCurrency : nullptr;
}

// A null currency counts as 0. Without a catalogue, a check against a price of 10 therefore fails,
// while a price of 0 still passes.
int IdleInventory::TotalOf(const std::shared_ptr<Currency>& currency) const {
    return currency ? state.GetCurrencyAmountBy(currency) : 0;
}

// ---- totals and prices ----

int IdleInventory::TotalMoney() {
    IdleInventory* self = Instance();
    return self ? self->TotalOf(self->MoneyCurrency()) : 0;
}

int IdleInventory::TotalDiamond() {
    IdleInventory* self = Instance();
    IdleReferences* refs = self ? self->References() : nullptr;
    return refs ? self->TotalOf(refs->diamondCurrency) : 0;
}

int IdleInventory::TotalTicket() {
    IdleInventory* self = Instance();
    IdleReferences* refs = self ? self->References() : nullptr;
    return refs ? self->TotalOf(refs->ticketCurrency) : 0;
}

// The bound is inclusive: 50 money buys something priced 50 but not 51.
bool IdleInventory::CanBuy(int price) { return TotalMoney() >= price; }

// Decided by the currency's id, not by comparing it with the catalogue's objects. Null and other
// ids are measured against money.
bool IdleInventory::CanBuy(int price, const std::shared_ptr<Currency>& currency) {
    const std::string id = currency ? currency->id : std::string();
    if (id == "diamond") return TotalDiamond() >= price;
    if (id == "ticket") return TotalTicket() >= price;
    return TotalMoney() >= price;
}

bool IdleInventory::CanBuy(int price, CurrencyType type) {
    if (type == CurrencyType::Ticket) return TotalTicket() >= price;
    if (type == CurrencyType::Diamond) return TotalDiamond() >= price;
    return TotalMoney() >= price;
}

// Rewarded and Free pass without looking at the price or the wallet, so they succeed even when no
// instance exists.
bool IdleInventory::CanBuy(int price, CostType type) {
    switch (type) {
        case CostType::Rewarded:
        case CostType::Free:
            return true;
        case CostType::Diamond:
            return TotalDiamond() >= price;
        case CostType::Ticket:
            return TotalTicket() >= price;
        default:
            return TotalMoney() >= price;
    }
}

// Null means there is no instance, no catalogue or no such currency linked in it. Types other than
// Ticket and Diamond give money.
std::shared_ptr<Currency> IdleInventory::GetCurrencyByType(CurrencyType type) {
    IdleInventory* self = Instance();
    IdleReferences* refs = self ? self->References() : nullptr;
    if (!refs) return nullptr;
    if (type == CurrencyType::Ticket) return refs->ticketCurrency;
    if (type == CurrencyType::Diamond) return refs->diamondCurrency;
    return refs->moneyCurrency;
}

std::shared_ptr<Currency> IdleInventory::GetCurrencyByCostType(CostType type) {
    if (type == CostType::Ticket) return GetCurrencyByType(CurrencyType::Ticket);
    if (type == CostType::Diamond) return GetCurrencyByType(CurrencyType::Diamond);
    return GetCurrencyByType(CurrencyType::Money);
}

// ---- earning and spending ----

void IdleInventory::EarnMoney(int amount, std::shared_ptr<Currency> currency) {
    IdleInventory* self = Instance();
    if (!self) return;
    IdleReferences* refs = self->References();
    // Null is resolved to money before the test below, so that error appears only when the
    // catalogue or its money currency is missing.
    if (!currency) currency = self->MoneyCurrency();
    if (!currency || !refs) {
        engine::Log::Error("IdleInventory.EarnMoney: no currency; set the money currency on IdleReferences");
        return;
    }
    // Added and saved before the first event, so a listener that reads a total or reloads finds
    // the new amount.
    self->state.AddAmount(currency, amount);
    self->SaveData();
    if (IdleEvents* events = self->Events()) events->onMoneyChange.Raise();
    // Matched by object identity. A currency that is none of these three is still added and saved,
    // but raises only onMoneyChange. MoneyEarned receives the whole total after the addition, not
    // the amount earned.
    if (currency == refs->moneyCurrency) {
        GameStateHooks::MoneyEarned(self->TotalOf(currency));
        self->onMoneyEarned.Raise();
    } else if (currency == refs->diamondCurrency) {
        self->onDiamondEarned.Raise();
    } else if (currency == refs->ticketCurrency) {
        self->onTicketEarned.Raise();
    }
}

// Never takes a total below zero. With 30 held, asking for 50 takes and returns 30; with -5 held,
// asking for 10 takes 0 and leaves -5. A null currency, or one with no total, returns 0 before
// anything is saved or raised.
int IdleInventory::Deduct(int amount, const std::shared_ptr<Currency>& currency) {
    int* total = currency ? state.currencyTotals.Find(currency) : nullptr;
    if (!total) return 0;
    int deducted = *total >= amount ? amount : std::max(*total, 0);
    *total -= deducted;
    // The total was changed directly through the pointer from Find, so the state is told to
    // persist before it is written out.
    state.Persist();
    SaveData();
    if (IdleEvents* events = Events()) events->onMoneyChange.Raise();
    return deducted;
}

// The return value can be less than the amount asked for. onMoneySpent is raised even when that
// value is 0, so listeners must not take the event as proof of payment.
int IdleInventory::SpendMoney(int amount, std::shared_ptr<Currency> currency) {
    IdleInventory* self = Instance();
    if (!self) return 0;
    // Deduct would turn a negative amount into a gain: with 30 held, -5 passes its test and the
    // total becomes 35. Setting it to 0 keeps the call harmless to the total while the events
    // still go out.
    if (amount < 0) {
        engine::Log::Warning(
            engine::StrCat("IdleInventory.SpendMoney: ", amount, " is negative; use EarnMoney to add. Nothing spent"));
        amount = 0;
    }
    if (!currency) currency = self->MoneyCurrency();
    int deducted = self->Deduct(amount, currency);
    if (IdleEvents* events = self->Events()) events->onMoneyChange.Raise();
    self->onMoneySpent.Raise();
    return deducted;
}

int IdleInventory::SpendCurrencyByType(int amount, CurrencyType type) {
    return SpendMoney(amount, GetCurrencyByType(type));
}

int IdleInventory::SpendCurrencyByCostType(int amount, CostType type) {
    return SpendMoney(amount, GetCurrencyByCostType(type));
}

// ---- characters ----

std::shared_ptr<Data::CharacterPersistData> IdleInventory::GetCharacterData(
    const std::shared_ptr<CharacterItem>& item) {
    IdleInventory* self = Instance();
    return self ? self->state.GetCharacterDataBy(item) : nullptr;
}

// Returns false without charging, saving or raising anything here when the record is missing, the
// money is short or the record refuses the upgrade. Paid upgrades always cost money, as no other
// currency is asked for.
bool IdleInventory::UpgradeCharacterLevel(const std::shared_ptr<CharacterItem>& item, int price,
                                          CharacterLevelUpgradeType type, bool isFree) {
    IdleInventory* self = Instance();
    auto record = GetCharacterData(item);
    if (!self || !record) return false;
    if (isFree) {
        if (!record->UpgradeLevel(type)) return false;
    } else {
        // Short-circuiting sets the order: the price is checked before the level changes, and
        // money is taken only once the upgrade has been accepted. Spending first would charge for
        // a refused upgrade.
        if (!CanBuy(price) || !record->UpgradeLevel(type)) return false;
        SpendMoney(price);
    }
    OnCharacterLevelUpgrade(item);
    // Needed for the free path, which never reaches SpendMoney and its save.
    self->SaveData();
    return true;
}

void IdleInventory::OnCharacterBuy(const std::shared_ptr<CharacterItem>& item) {
    IdleInventory* self = Instance();
    IdleEvents* events = self ? self->Events() : nullptr;
    if (events && events->onCharacterBuy) events->onCharacterBuy->Raise(item);
}

void IdleInventory::OnCharacterLevelUpgrade(const std::shared_ptr<CharacterItem>& item) {
    IdleInventory* self = Instance();
    IdleEvents* events = self ? self->Events() : nullptr;
    if (events && events->onCharacterLevelUpgrade) events->onCharacterLevelUpgrade->Raise(item);
}

// ---- buildings ----

void IdleInventory::OnBuildingUnlock(engine::Behaviour* building) {
    IdleInventory* self = Instance();
    IdleEvents* events = self ? self->Events() : nullptr;
    if (events && events->onBuildingUnlock) events->onBuildingUnlock->Raise(engine::Ref<engine::Object>(building));
    // Listing follows the event above, so onBuildingUnlock goes out before the building is in its
    // list and onBuildingUnlocked after it.
    UpdateUnlockedBuildings(building);
}

void IdleInventory::UpdateUnlockedBuildings(engine::Behaviour* building) {
    IdleInventory* self = Instance();
    if (!self) return;
    auto* idle = dynamic_cast<IIdleBuilding*>(building);
    // A null building ends here too, since casting a null pointer gives null.
    if (!idle) {
        engine::Log::Error(
            "IdleInventory.UpdateUnlockedBuildings: pass a building component that implements "
            "IIdleBuilding");
        return;
    }
    // Types other than Crafter and Producer share the general list.
    auto& list = idle->idleBuildingType() == BuildingType::Crafter    ? self->_unlockedCrafters
                 : idle->idleBuildingType() == BuildingType::Producer ? self->_unlockedProducers
                                                                      : self->_unlockedBuildings;
    // Unlocking the same building twice keeps one entry, but the event below is raised both times.
    if (!Listed(list, building)) list.emplace_back(building);
    self->onBuildingUnlocked.Raise();
}

void IdleInventory::OnBuildingLevelUpgrade(engine::Behaviour* building) {
    IdleInventory* self = Instance();
    IdleEvents* events = self ? self->Events() : nullptr;
    if (events && events->onBuildingLevelUpgrade)
        events->onBuildingLevelUpgrade->Raise(engine::Ref<engine::Object>(building));
}

// Keeps the best distance so far and replaces it only with a strictly smaller one: distances 12, 7
// and 7 select the second producer. Since the search starts from the range limit, the result is
// null when nothing is nearer than that, and also when there is no player position.
engine::Behaviour* IdleInventory::GetClosestProducerForPlayer() const {
    auto player = GameStateHooks::PlayerPosition();
    if (!player) return nullptr;
    engine::Behaviour* closest = nullptr;
    float best = kProducerSearchRange;
    for (const auto& ref : _unlockedProducers) {
        auto* idle = dynamic_cast<IIdleBuilding*>(ref.Get());
        // Skips entries whose object is gone, as their Get() gives null.
        if (!idle) continue;
        float distance = engine::Vector3::Distance(idle->idleBuildingPosition(), *player);
        if (distance < best) {
            best = distance;
            closest = ref.Get();
        }
    }
    return closest;
}

void TellWalletBuildingLevelUpgrade(engine::Behaviour* building) { IdleInventory::OnBuildingLevelUpgrade(building); }

void TellWalletRemoteConfigApplied() {
    if (auto* wallet = IdleInventory::Instance()) wallet->LoadRemoteConfig();
}

// ---- persistence and remote data ----

std::string IdleInventory::DataKey() const { return IdleFiles::Inventory(); }

// DataKey() fills both string arguments. LoadData must use the same pair, or it will not find what
// was written here.
void IdleInventory::SaveData() { engine::SaveSystem::Store().Save(DataKey(), state, DataKey()); }

void IdleInventory::LoadData() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    if (store.KeyExists(DataKey(), DataKey())) state = store.Load(DataKey(), DataKey(), state);
    IdleReferences* refs = References();
    // Runs whether or not a save was found, so the state is matched to the current catalogue lists
    // either way.
    if (refs) state.Match(refs->currencies, refs->characters);
}

void IdleInventory::LoadRemoteConfig() {
    IdleReferences* refs = References();
    if (!refs) {
        engine::Log::Error("IdleInventory.LoadRemoteConfig: no IdleReferences; remote tables not merged");
        return;
    }
    // A standard exception from the merge or the save stops here as a log line and does not reach
    // whoever announced the remote config. The save happens only when the merge returns true.
    try {
        if (state.MatchWithRemoteData(refs->characters)) SaveData();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::StrCat("IdleInventory.LoadRemoteConfig: ", e.what(), "; nothing saved"));
    }
}

}  // namespace ZorvStudio::ArcadeIdleSystem
