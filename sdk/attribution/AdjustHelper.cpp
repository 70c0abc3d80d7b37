/*
 * Copies the incoming attribution record field by field into a fresh UaData, stores it on the
 * current core and logs the ad id and the network.
 */
#include "sdk/attribution/AdjustHelper.h"

#include "sdk/data/VestrelCoreFacts.h"
#include "sdk/state/VestrelLogger.h"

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
    // Replaces the core's whole record, so no value of an earlier attribution stays behind. With
    // no current core the values are only logged.
    if (VestrelCoreFacts* core = VestrelCoreFacts::Current()) core->ua = ua;
    VestrelLogger::Log("Adjust attr adid: " + ua.adId);
    VestrelLogger::Log("Adjust attr network: " + ua.network);
}

}  // namespace Vestrel
