/*
 * Converts shop offers and the bundle contents they may carry to and from JSON. The offer's
 * optional members keep an absent cost or value apart from a zero one, and a bundle is read and
 * written as a nested object by its own overloads.
 */
#include "game/state/remote/OfferRemoteItem.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, Bundle& value) {
    RequireObject(json, "Bundle");
    ReadMember(json, "money", value.money);
    ReadMember(json, "ticket", value.ticket);
    ReadMember(json, "diamond", value.diamond);
}

void to_json(engine::Json& json, const Bundle& value) {
    json = engine::Json::object();
    json["money"] = value.money;
    json["ticket"] = value.ticket;
    json["diamond"] = value.diamond;
}

void from_json(const engine::Json& json, OfferRemoteItem& value) {
    RequireObject(json, "OfferRemoteItem");
    ReadMember(json, "offer_key", value.offerKey);
    ReadMember(json, "cost", value.cost);
    // The text form comes from the enum's name table, such as "free" or "diamond".
    ReadMember(json, "cost_type", value.offerCostType);
    ReadMember(json, "value", value.value);
    ReadMember(json, "value_type", value.offerValueType);
    ReadMember(json, "offer_level", value.offerLevel);
    auto bundle = json.find("bundle");
    // A missing or null bundle leaves the member untouched; another kind of value goes to the
    // object check in Bundle's reader.
    if (bundle != json.end() && !bundle->is_null()) value.bundle = bundle->get<Bundle>();
}

void to_json(engine::Json& json, const OfferRemoteItem& value) {
    json = engine::Json::object();
    json["offer_key"] = value.offerKey;
    json["cost"] = OptionalJson(value.cost);
    json["cost_type"] = OptionalJson(value.offerCostType);
    json["value"] = OptionalJson(value.value);
    json["value_type"] = OptionalJson(value.offerValueType);
    json["offer_level"] = value.offerLevel;
    json["bundle"] = OptionalJson(value.bundle);
}

}  // namespace ZorvStudio::RemoteConfigs
