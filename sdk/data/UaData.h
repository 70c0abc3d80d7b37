#pragma once
// The attribution record sent inside the user payload; the cost amount is kept but never written.
#include <optional>
#include <string>

#include "engine/storage/JsonRecord.h"

namespace Vestrel {

struct UaData {
    std::string adId;
    std::string network;
    std::string adGroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::string costCurrency;
    std::optional<double> costAmount;  // never written
    std::string fbInstallReferrer;
};
ZS_JSON_RECORD(UaData, ZS_FIELD(adId), ZS_FIELD(network), ZS_FIELD(adGroup), ZS_FIELD(campaign), ZS_FIELD(creative),
               ZS_FIELD(clickLabel), ZS_FIELD(trackerName), ZS_FIELD(trackerToken), ZS_FIELD(costType),
               ZS_FIELD(costCurrency), ZS_FIELD(fbInstallReferrer))

}  // namespace Vestrel
