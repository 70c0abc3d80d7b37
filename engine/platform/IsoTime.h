#pragma once
// UTC time points as ISO 8601 text, "2024-05-01T12:00:00Z", for logs and journals.
#include <string>

#include "engine/core/Clock.h"

namespace engine {

std::string FormatIso8601(SystemTime utc);

}  // namespace engine
