#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"

namespace Vestrel {

// The body envelope of every call but a GET.
struct VestrelData {
    bool isOffline = false;
    bool isFail = false;
    int64_t sessionId = 0;
    std::string data;
};
ZS_JSON_RECORD(VestrelData, ZS_FIELD(isOffline), ZS_FIELD(isFail), ZS_FIELD(sessionId), ZS_FIELD(data))

}  // namespace Vestrel
