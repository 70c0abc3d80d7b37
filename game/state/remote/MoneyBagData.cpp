/*
 * Converts the money bag record to and from one flat JSON object, with the shared offer members
 * beside the bag's own keys.
 */
#include "game/state/remote/MoneyBagData.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, RewardData& value) {
    RequireObject(json, "RewardData");
    ReadMember(json, "show_delay", value.showDelay);
    ReadMember(json, "fade_duration", value.fadeDuration);
    ReadMember(json, "diamond_amount", value.diamondAmount);
    ReadMember(json, "ticket_amount", value.ticketAmount);
}

void to_json(engine::Json& json, const RewardData& value) {
    json = engine::Json::object();
    json["show_delay"] = value.showDelay;
    json["fade_duration"] = value.fadeDuration;
    json["diamond_amount"] = value.diamondAmount;
    json["ticket_amount"] = value.ticketAmount;
}

void from_json(const engine::Json& json, MoneyBagData& value) {
    // The cast picks the base overload; without it the function would call itself forever. That
    // call also makes the object check.
    from_json(json, static_cast<RewardData&>(value));
    ReadMember(json, "amount", value.amount);
    ReadMember(json, "value", value.value);
    ReadMember(json, "use_old_bag", value.useOldBag);
    ReadMember(json, "reduced_value", value.reducedValue);
}

void to_json(engine::Json& json, const MoneyBagData& value) {
    // This must come first, since it replaces json with a new object and would wipe keys set
    // before it.
    to_json(json, static_cast<const RewardData&>(value));
    json["amount"] = value.amount;
    json["value"] = value.value;
    json["use_old_bag"] = value.useOldBag;
    json["reduced_value"] = value.reducedValue;
}

}  // namespace ZorvStudio::RemoteConfigs
