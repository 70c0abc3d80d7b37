/*
 * Pairs a collectible type with its count, compares by both fields and lists them as the fields of
 * its JSON record.
 */
#pragma once
// One saved count of collectibles.
#include "engine/storage/JsonRecord.h"
#include "templates/runner/CollectibleItem.h"

namespace Game::Scripts::Runner {

struct CurrencyItem {
    CollectibleItem::Type type = CollectibleItem::Type::None;
    int amount = 0;

    bool operator==(const CurrencyItem&) const = default;
};

ZS_JSON_RECORD(CurrencyItem, ZS_FIELD(type), ZS_FIELD(amount))

}  // namespace Game::Scripts::Runner
