#pragma once
// Wire names of the SDK's enums (each declared with ZS_JSON_ENUM, which gives its name table).
#include <cctype>
#include <string>
#include <string_view>

#include "engine/storage/EnumNames.h"
#include "sdk/utils/StringExtensions.h"

namespace Vestrel {

// The member's name; "" for a value outside the table.
template <typename E>
std::string ToString(E value) {
    auto name = ZsEnumNames(E{}).Name(value);
    return name ? std::string(*name) : std::string();
}

// The member of that name; a text that names none gives the member with value 0.
template <typename E>
E ToEnum(std::string_view text, bool ignoreCase) {
    for (const auto& entry : ZsEnumNames(E{}).entries()) {
        if (ignoreCase ? EqualsIgnoreCase(entry.name, text) : entry.name == text) return entry.value;
    }
    return static_cast<E>(0);
}

template <typename E>
std::string ToUpperString(E value) {
    std::string name = ToString(value);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

template <typename E>
std::string ToSnakeCaseString(E value) {
    return ToSnakeCase(ToString(value));
}

}  // namespace Vestrel
