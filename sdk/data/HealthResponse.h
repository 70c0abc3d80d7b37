/*
 * Carries a retry period and count, which start at 300 and 2 before an answer is read.
 */
#pragma once
#include <cstdint>

#include "engine/storage/JsonRecord.h"

namespace Vestrel {

// The health call's answer.
struct HealthResponse {
    int retryPeriod = 300;
    int retryCount = 2;
    int64_t timestamp = 0;
};
ZS_JSON_RECORD(HealthResponse, ZS_FIELD(retryPeriod), ZS_FIELD(retryCount), ZS_FIELD(timestamp))

}  // namespace Vestrel
