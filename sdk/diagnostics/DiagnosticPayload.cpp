/*
 * Makes a diagnostic event whose memory figures are copied from DiagnosticUtils at the moment of
 * the call.
 */
#include "sdk/diagnostics/DiagnosticPayload.h"

#include "sdk/diagnostics/DiagnosticUtils.h"

namespace Vestrel {

DiagnosticPayload DiagnosticPayload::New(const std::string& eventName) {
    auto& diagnostics = DiagnosticUtils::Instance();
    // The chain returns a reference to the temporary, so bag must be an object of its own: the
    // temporary is gone after this statement.
    Params bag = Params::New()
                     .Set("fps", 60)
                     .Set("memory_total", diagnostics.SystemMemorySize)
                     .Set("memory_usage", diagnostics.MemoryUsage)
                     .Set("memory_usage_percentage", diagnostics.MemoryUsagePercentage);
    return DiagnosticPayload(ActivityKind::Event, eventName, -1, "", 0, bag);
}

std::string DiagnosticPayload::ToJson() const { return WriteJson(*this); }

}  // namespace Vestrel
