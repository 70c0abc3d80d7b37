/*
 * Names the kinds of grant an offer can make and ties each to its JSON text, such as Ticket to
 * "ticket".
 */
#pragma once
// What a shop offer grants.
#include "engine/storage/EnumNames.h"

namespace ZorvStudio::RemoteConfigs {

enum class OfferValueType { Money = 0, Diamond = 1, Bundle = 2, Ticket = 3 };

ZS_JSON_ENUM(OfferValueType, {OfferValueType::Money, "money"}, {OfferValueType::Diamond, "diamond"},
             {OfferValueType::Bundle, "bundle"}, {OfferValueType::Ticket, "ticket"})

}  // namespace ZorvStudio::RemoteConfigs
