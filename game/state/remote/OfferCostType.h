#pragma once
// How a shop offer is paid; entries of any other kind are not shown.
#include "engine/storage/EnumNames.h"

namespace ZorvStudio::RemoteConfigs {

enum class OfferCostType { Free = 0, Diamond = 1 };

ZS_JSON_ENUM(OfferCostType, {OfferCostType::Free, "free"}, {OfferCostType::Diamond, "diamond"})

}  // namespace ZorvStudio::RemoteConfigs
