#pragma once
// The wallet's saved state: amounts by currency id and every character's record. The working
// totals keyed by the currency assets are rebuilt from `currencies` by Match after loading.
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/state/OrderedMap.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/saved/CharacterPersistData.h"

namespace ZorvStudio::ArcadeIdleSystem {

// The saved amount per currency id. Amounts are running totals: one past int (a file from a
// wider build, or edited) reads as the nearest end of the wallet's range, 0 to INT_MAX, logged,
// instead of being dropped with the rest of the wallet.
struct CurrencyAmounts : OrderedMap<std::string, int> {};

void from_json(const engine::Json& json, CurrencyAmounts& amounts);
inline void to_json(engine::Json& json, const CurrencyAmounts& amounts) {
    to_json(json, static_cast<const OrderedMap<std::string, int>&>(amounts));
}

class IdleState {
public:
    using CurrencyList = std::vector<std::shared_ptr<Currency>>;
    using CharacterList = std::vector<std::shared_ptr<CharacterItem>>;

    CurrencyAmounts currencies;
    OrderedMap<std::string, std::shared_ptr<Data::CharacterPersistData>> characters;
    OrderedMap<std::shared_ptr<Currency>, int> currencyTotals;  // not saved

    // Totals of 0 for every currency and a record per character; unset entries are skipped.
    static IdleState CreateState(const CurrencyList& currencies, const CharacterList& characters);

    void AddCurrency(const std::shared_ptr<Currency>& currency);
    // Adds in 64 bits and keeps the total in [0, INT_MAX], then mirrors it into `currencies`.
    void AddAmount(const std::shared_ptr<Currency>& currency, int amount);
    void Persist();
    void ClearAll() { currencyTotals.clear(); }
    int GetCurrencyAmountBy(const std::shared_ptr<Currency>& currency) const;
    // The item's record, made from the item and stored last when there is none; null for no item.
    std::shared_ptr<Data::CharacterPersistData> GetCharacterDataBy(const std::shared_ptr<CharacterItem>& item);

    // After loading: totals from the saved amounts, catalogue links restored, and levels added to
    // the catalogue since the save appended.
    void Match(const CurrencyList& catalogueCurrencies, const CharacterList& catalogueCharacters);
    // After remote configuration arrived: merges the remote character tables into the records.
    // True when a saved table changed (the caller saves).
    bool MatchWithRemoteData(const CharacterList& catalogueCharacters);
};

ZS_JSON_RECORD(IdleState, ZS_FIELD(currencies), ZS_FIELD(characters))

}  // namespace ZorvStudio::ArcadeIdleSystem
