/*
 * Holds currency totals and character records and fits them to the catalogue and the remote
 * configuration. Totals exist twice: currencyTotals is keyed by currency object and is what
 * AddAmount changes, while currencies is keyed by id and is refreshed by Persist. Match goes the
 * other way, taking amounts by id into currencyTotals and linking records to their catalogue
 * items. MatchWithRemoteData then works on the records' upgrade tables. Records are shared
 * pointers, so a caller of GetCharacterDataBy changes the state's own record.
 */
#include "game/state/saved/IdleState.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/JsonRecord.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemotePropertyConversions.h"

namespace ZorvStudio::ArcadeIdleSystem {

using Data::CharacterPersistData;
using RemoteConfigs::IdleRemoteLevels;

namespace {

// Saved entries keep their prices and values and take the catalogue's currency; catalogue
// entries past the saved ones are appended (the current level does not change).
void MatchTable(CharacterLevelUpgrade& saved, const CharacterLevelUpgrade& catalogue) {
    // With three saved and five catalogue entries, the first three take the currency and the last
    // two are appended as shared pointers, not copies. A null on either side of a pair is passed
    // over.
    for (size_t i = 0; i < catalogue.upgrades.size(); ++i) {
        const auto& entry = catalogue.upgrades[i];
        if (i < saved.upgrades.size()) {
            if (saved.upgrades[i] && entry) saved.upgrades[i]->cost.currency = entry->cost.currency;
        } else {
            saved.upgrades.push_back(entry);
        }
    }
}

// Levels 1..n overwrite what the remote item has, n+1 appends, anything else is skipped.
void MergeRemoteLevels(CharacterLevelUpgrade& saved, const IdleRemoteLevels& levels,
                       const std::shared_ptr<Currency>& currency) {
    // The copied list holds the same entry pointers, so overwriting a value reaches the saved
    // entry at once, while appended or newly filled slots appear only with the move at the end.
    LevelEntries<CharacterItemUpgrade> list = saved.upgrades;
    for (const auto& [level, item] : levels) {
        // Widened first so that subtracting one cannot overflow at the smallest int.
        const long long index = static_cast<long long>(level) - 1;
        // Counted again for each level: with three entries, level 4 followed by 5 appends both,
        // but a 5 that comes before 4 is skipped.
        const auto count = static_cast<long long>(list.size());
        if (index < 0 || index > count) continue;
        if (index == count) {
            list.push_back(std::make_shared<CharacterItemUpgrade>(item, currency));
            continue;
        }
        auto& entry = list[static_cast<size_t>(index)];
        // An empty slot gets a default entry so the writes below have a target.
        if (!entry) entry = std::make_shared<CharacterItemUpgrade>();
        if (item.cost) entry->cost.amount = *item.cost;
        if (item.costType) entry->cost.costType = *item.costType;
        if (item.value) entry->value = *item.value;
    }
    saved.upgrades = std::move(list);
}

}  // namespace

namespace {

// A number past int, as the end of the wallet's range it is nearest to; nothing for anything else.
std::optional<int> PastInt(const engine::Json& value) {
    // Unsigned numbers also count as integers, so they are tested first; in the signed branch a
    // value past int64 would look negative and become 0.
    if (value.is_number_unsigned()) {
        if (value.get_ref<const uint64_t&>() > static_cast<uint64_t>(INT_MAX)) return INT_MAX;
    } else if (value.is_number_integer()) {
        const int64_t amount = value.get_ref<const int64_t&>();
        // 3000000000 becomes INT_MAX and -3000000000 becomes 0, but -5 fits an int and is left to
        // the normal read.
        if (!std::in_range<int>(amount)) return amount > 0 ? INT_MAX : 0;
    } else if (value.is_number_float()) {
        const double amount = value.get_ref<const double&>();
        // The limits are exact as doubles. 2147483647.5 passes, since it truncates to INT_MAX;
        // converting a double beyond int's range is undefined in C++, so such values must be
        // caught before get<int>.
        if (amount >= 2147483648.0 || amount < -2147483648.0) return amount > 0 ? INT_MAX : 0;
    }
    return std::nullopt;
}

}  // namespace

void from_json(const engine::Json& json, CurrencyAmounts& amounts) {
    if (!json.is_object()) throw std::invalid_argument("the currency amounts are read from an object");
    // Amounts gather here first, so an exception that leaves this function does not disturb the
    // caller's amounts.
    CurrencyAmounts read;
    for (auto it = json.begin(); it != json.end(); ++it) {
        engine::LenientRead::Member(it.key(), [&] {
            if (auto kept = PastInt(*it)) {
                engine::Log::Warning(engine::StrCat("IdleState: the saved amount of ", engine::QuoteText(it.key()),
                                                    " is past int; read as ", *kept));
                read.Set(it.key(), *kept);
            } else {
                read.Set(it.key(), it->get<int>());
            }
        });
    }
    amounts = std::move(read);
}

// Starts known currencies at zero and gives each non-null item a fresh record. The amounts by id
// stay empty until Persist runs.
IdleState IdleState::CreateState(const CurrencyList& currencies, const CharacterList& characters) {
    IdleState state;
    for (const auto& currency : currencies)
        if (currency) state.currencyTotals.TryAdd(currency, 0);
    for (const auto& item : characters)
        if (item) state.characters.Set(item->id, std::make_shared<CharacterPersistData>(item));
    return state;
}

// AddAmount calls this before every change and relies on an existing total being kept.
void IdleState::AddCurrency(const std::shared_ptr<Currency>& currency) { currencyTotals.TryAdd(currency, 0); }

void IdleState::AddAmount(const std::shared_ptr<Currency>& currency, int amount) {
    AddCurrency(currency);
    int& total = currencyTotals[currency];
    // Added in long long so the sum cannot overflow before it is clamped: 50 with -80 gives -30
    // and is stored as 0, and INT_MAX plus 1 stays at INT_MAX.
    long long sum = static_cast<long long>(total) + amount;
    total = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    Persist();
}

// Nothing is removed from currencies, so an amount whose id has no currency object in
// currencyTotals is kept. A null currency has no id to store under.
void IdleState::Persist() {
    for (const auto& [currency, total] : currencyTotals)
        if (currency) currencies.Set(currency->id, total);
}

// An unknown currency reads as 0 and is not added.
int IdleState::GetCurrencyAmountBy(const std::shared_ptr<Currency>& currency) const {
    const int* total = currencyTotals.Find(currency);
    return total ? *total : 0;
}

// Finds the record by the item's id, or creates and stores one when it is missing or null, so a
// non-null item gets a record.
std::shared_ptr<CharacterPersistData> IdleState::GetCharacterDataBy(const std::shared_ptr<CharacterItem>& item) {
    if (!item) return nullptr;
    std::shared_ptr<CharacterPersistData>* found = characters.Find(item->id);
    if (!found || !*found) return characters.Set(item->id, std::make_shared<CharacterPersistData>(item));
    // A record read from JSON has no catalogue link yet; one that is already set is not replaced.
    if (!(*found)->idleItem()) (*found)->SetIdleItem(item);
    return *found;
}

void IdleState::Match(const CurrencyList& catalogueCurrencies, const CharacterList& catalogueCharacters) {
    for (const auto& currency : catalogueCurrencies) {
        if (!currency) continue;
        // A currency without a saved amount is not added here.
        if (const int* amount = currencies.Find(currency->id)) currencyTotals.TryAdd(currency, *amount);
    }
    for (const auto& item : catalogueCharacters) {
        if (!item) continue;
        auto* record = characters.Find(item->id);
        // No record is created here; GetCharacterDataBy does that on demand.
        if (!record || !*record) continue;
        (*record)->SetIdleItem(item);
        for (const auto& [type, table] : item->upgradeDict)
            MatchTable((*record)->upgrades[std::string(MemberName(type))], table);
    }
}

// Handles characters that already have a record. With a remote block, its levels go into the
// tables; without one, the existing tables are matched to the catalogue.
bool IdleState::MatchWithRemoteData(const CharacterList& catalogueCharacters) {
    bool changed = false;
    const auto& remote = RemoteConfigs::RemoteConfigData::Configs().characters;
    for (const auto& item : catalogueCharacters) {
        if (!item) continue;
        auto* found = characters.Find(item->id);
        if (!found || !*found) continue;
        CharacterPersistData& record = **found;
        record.SetIdleItem(item);
        const RemoteConfigs::IdleRemotePropertyDictionary* block = remote.Find(item->id);
        if (!block) {
            for (const auto& [type, table] : item->upgradeDict)
                if (auto* saved = record.upgrades.Find(std::string(MemberName(type)))) MatchTable(*saved, table);
            continue;
        }
        for (const auto& [propertyType, levels] : *block) {
            // Translates the remote property type to the upgrade type's text name, the key under
            // which the record's constructor stored the table.
            std::string key(MemberName(RemoteConfigs::ToCharacterLevelUpgradeType(propertyType)));
            CharacterLevelUpgrade* saved = record.upgrades.Find(key);
            if (!saved) {
                // With no saved table to merge into, one is built from the remote levels, priced
                // in the item's currency.
                record.upgrades.Set(key, CharacterLevelUpgrade(levels, item->cost.currency));
                continue;
            }
            MergeRemoteLevels(*saved, levels, item->cost.currency);
            changed = true;
        }
        // Runs after all the properties are merged, because it hands the finished tables to the
        // linked characters, replacing their own, current levels included. The links are weak, so
        // an item that no longer exists is skipped.
        for (const auto& weakMutual : item->mutualItems) {
            auto mutual = weakMutual.lock();
            if (!mutual) continue;
            auto* mutualRecord = characters.Find(mutual->id);
            if (!mutualRecord || !*mutualRecord) {
                engine::Log::Warning(engine::StrCat("IdleState.MatchWithRemoteData: mutual character ", mutual->id,
                                                    " of ", item->id, " has no record; skipped"));
                continue;
            }
            (*mutualRecord)->upgrades = record.upgrades;
        }
    }
    return changed;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
