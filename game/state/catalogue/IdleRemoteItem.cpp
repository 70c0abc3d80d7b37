/*
 * Reads and writes one level of a remote table and turns it into a price. Members stay optional
 * from reading to writing, and defaults are filled in only when ToCost builds the Cost.
 */
#include "game/state/catalogue/IdleRemoteItem.h"

#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/JsonConvert.h"

namespace ZorvStudio::RemoteConfigs {

using ArcadeIdleSystem::CostType;

ArcadeIdleSystem::Cost IdleRemoteItem::ToCost(std::shared_ptr<ArcadeIdleSystem::Currency> currency) const {
    ArcadeIdleSystem::Cost result;
    // BuildingLevelUpgrade::IsCompleted returns false for Both, so a building level sent without a
    // cost type never counts as paid off there.
    result.costType = costType.value_or(CostType::Both);
    result.currency = std::move(currency);
    result.amount = cost.value_or(0);
    // The amount keeps the number too: a Rewarded cost of 3 gives amount 3 and rewardAmount 3.
    if (result.costType == CostType::Rewarded) result.rewardAmount = result.amount;
    return result;
}

std::string IdleRemoteItem::ToString() const {
    // A type without a known name prints "?", an absent one prints nothing.
    std::string type = costType ? std::string(ZsEnumNames(CostType{}).Name(*costType).value_or("?")) : "";
    return engine::FormatIndexed("{0}: {1}, {2}: {3}, {4}: {5}", "Cost", cost ? engine::StrCat(*cost) : "", "CostType",
                                 type, "Value", value ? engine::StrCat(*value) : "");
}

namespace {

// Absent or null leaves the member absent; anything present that does not fit throws, so a typo
// never reads as a missing price.
template <typename T>
void ReadOptional(const engine::Json& json, const char* key, std::optional<T>& member) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    T value{};
    if (engine::ReadField(json, key, value) != engine::FieldRead::Read)
        throw std::invalid_argument(engine::StrCat("\"", key, "\" does not read: ", engine::QuoteJson(*it)));
    // Stored only after a full read, so a throw leaves this member as it was.
    member = value;
}

}  // namespace

void from_json(const engine::Json& json, IdleRemoteItem& item) {
    if (!json.is_object()) throw std::invalid_argument("IdleRemoteItem is read from an object");
    // Members missing from the JSON are not reset, so an item that already holds values keeps
    // them. If a later member throws, the earlier ones are already stored.
    ReadOptional(json, "cost", item.cost);
    ReadOptional(json, "cost_type", item.costType);
    ReadOptional(json, "value", item.value);
}

void to_json(engine::Json& json, const IdleRemoteItem& item) {
    json = engine::Json::object();
    if (item.cost) json["cost"] = *item.cost;
    if (item.costType) json["cost_type"] = *item.costType;
    if (item.value) json["value"] = *item.value;
}

}  // namespace ZorvStudio::RemoteConfigs
