#pragma once
// The open call's answer: the server's user id, its token, the switches and the compliance entries.
#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "sdk/data/AppSettings.h"
#include "sdk/data/ComplianceGroup.h"
#include "sdk/data/HealthResponse.h"
#include "sdk/data/Response.h"
#include "sdk/data/WireJson.h"

namespace Vestrel {

struct OpenResponse {
    std::string vestrelId;
    std::string token;
    AppSettings settings = AppSettings::Default();
    ComplianceGroup compliance;
};
ZS_JSON_RECORD(OpenResponse, ZS_FIELD(vestrelId), ZS_FIELD(token), ZS_FIELD(settings), ZS_FIELD(compliance))

}  // namespace Vestrel
