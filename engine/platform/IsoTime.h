#pragma once
// UTC time points as ISO 8601 text, "2024-05-01T12:00:00Z", for logs and journals.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace engine {

std::string FormatIso8601(SystemTime utc);
// The same text into `out`, allocating nothing; the view is of `out`.
constexpr size_t kIso8601Size = 32;
std::string_view FormatIso8601(SystemTime utc, char (&out)[kIso8601Size]);

}  // namespace engine
