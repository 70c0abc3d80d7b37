#include "sdk/attribution/AdjustHelper.h"

#include "sdk/core/VestrelCore.h"
#include "sdk/utils/VestrelLogger.h"

namespace Vestrel {

void AdjustHelper::OnAttributionChange(const engine::AttributionInfo& attribution) {
    UaData ua;
    ua.adId = attribution.adid;
    ua.network = attribution.network;
    ua.adGroup = attribution.adgroup;
    ua.campaign = attribution.campaign;
    ua.creative = attribution.creative;
    ua.clickLabel = attribution.clickLabel;
    ua.trackerName = attribution.trackerName;
    ua.trackerToken = attribution.trackerToken;
    ua.costType = attribution.costType;
    ua.costCurrency = attribution.costCurrency;
    ua.costAmount = attribution.costAmount;
    ua.fbInstallReferrer = attribution.fbInstallReferrer;
    if (VestrelCore* core = VestrelCore::Instance()) core->ua = ua;
    VestrelLogger::Log("Adjust attr adid: " + ua.adId);
    VestrelLogger::Log("Adjust attr network: " + ua.network);
}

}  // namespace Vestrel
