#pragma once
// Decides which compliance popup of the open answer shows: a required entry, or the terms when
// forced. The consent reports are empty.
#include <optional>

#include "sdk/data/OpenResponse.h"

namespace Vestrel {

class VestrelCoreFacts;

class VestrelComplianceHandler {
public:
    VestrelComplianceHandler(VestrelCoreFacts& core, Vestrel::OpenResponse response)
        : OpenResponse(std::move(response)), _core(core) {}

    Vestrel::OpenResponse OpenResponse;

    void ShowTermsOfServicePopup(bool force);
    void ShowBlockedPopupView() { ShowRequiredCompliance(OpenResponse.compliance.blocked); }
    void ShowGdpr() { ShowRequiredCompliance(OpenResponse.compliance.gdpr); }
    void ShowCcpa() { ShowRequiredCompliance(OpenResponse.compliance.ccpa); }
    void SendTosAccept() {}
    void SendGdprAdConsentStatus(bool) {}
    void SendCcpaStatus(bool) {}

private:
    void ShowRequiredCompliance(const std::optional<BaseComplianceData>& entry);

    VestrelCoreFacts& _core;
};

}  // namespace Vestrel
