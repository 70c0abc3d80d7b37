#pragma once
#include <string>
#include <string_view>

namespace Vestrel {

// "AttUpdate" -> "att_update", "ABCDef" -> "abc_def": an underscore before each upper-case letter
// followed by a lower-case one, everything lower-cased, leading underscores dropped.
std::string ToSnakeCase(std::string_view text);

// ASCII letters compared without case (the wire names are ASCII).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace Vestrel
