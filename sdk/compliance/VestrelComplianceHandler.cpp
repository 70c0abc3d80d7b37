/*
 * Passes compliance entries through one gate: a popup opens only for an entry that exists and is
 * marked required.
 */
#include "sdk/compliance/VestrelComplianceHandler.h"

#include "sdk/data/VestrelCoreFacts.h"

namespace Vestrel {

void VestrelComplianceHandler::ShowTermsOfServicePopup(bool force) {
    auto& tos = OpenResponse.compliance.tos;
    // The mark stays in the stored answer, so later unforced calls show the terms too.
    if (force && tos) tos->isRequired = true;
    ShowRequiredCompliance(tos);
}

void VestrelComplianceHandler::ShowRequiredCompliance(const std::optional<BaseComplianceData>& entry) {
    if (entry && entry->isRequired) _core.ShowCompliancePopup(*entry);
}

}  // namespace Vestrel
