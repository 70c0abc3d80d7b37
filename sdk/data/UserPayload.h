#pragma once
// The user record of the open and update calls.
#include "sdk/data/BasePayload.h"
#include "sdk/data/UaData.h"

namespace Vestrel {

class UserPayload : public BasePayload {
public:
    std::string token;
    std::string consentStatus;
    UaData ua;

    // Made and filled.
    static UserPayload New();
    void FillFields() override;
    void Refresh() override;
    std::string ToJson() const override;
};
ZS_JSON_RECORD(UserPayload, VESTREL_BASE_PAYLOAD_FIELDS, ZS_FIELD(token), ZS_FIELD(consentStatus), ZS_FIELD(ua))

}  // namespace Vestrel
