/*
 * Resolves the float anew at each read, so a change to the shared variable shows at the next one.
 */
#include "framework/core/events/FloatReference.h"

#include "engine/core/Log.h"

namespace ZorvStudio {

float FloatReference::Value() const {
    if (useConstant) return constantValue;
    if (!variable) {
        engine::Log::Error(
            "FloatReference reads a variable but none is set; assign a FloatVariable or set useConstant.");
        return 0.0f;
    }
    return variable->value;
}

}  // namespace ZorvStudio
