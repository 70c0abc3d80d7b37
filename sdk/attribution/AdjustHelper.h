#pragma once
// Hands the attribution service's record to the SDK: the core's `ua` for the next user payload.
#include "engine/platform/AttributionTypes.h"

namespace Vestrel {

class AdjustHelper {
public:
    static void OnAttributionChange(const engine::AttributionInfo& attribution);
};

}  // namespace Vestrel
