/*
 * Fills the user record from the base payload and the core's facts. Without a core, the consent
 * and attribution fields keep what they had.
 */
#include "sdk/data/UserPayload.h"

#include "sdk/data/VestrelCoreFacts.h"
#include "sdk/utils/EnumExtensions.h"

namespace Vestrel {

UserPayload UserPayload::New() {
    UserPayload payload;
    payload.FillFields();
    return payload;
}

void UserPayload::FillFields() {
    BasePayload::FillFields();
    if (VestrelCoreFacts* core = VestrelCoreFacts::Current()) {
        consentStatus = ToString(core->consentStatus);
        ua = core->ua;
    }
}

void UserPayload::Refresh() {
    BasePayload::Refresh();
    // Only the consent is read again; ua stays as FillFields took it.
    if (VestrelCoreFacts* core = VestrelCoreFacts::Current()) consentStatus = ToString(core->consentStatus);
}

std::string UserPayload::ToJson() const { return WriteJson(*this); }

}  // namespace Vestrel
