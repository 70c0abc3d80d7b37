#pragma once
// Reading the entries of remote JSON tables. An absent member keeps the field; a member that
// does not fit refuses the whole table (throws, and the table keeps its previous value), except
// enumerations, which keep the field's value on a name they do not know. "int or absent"
// members are optionals: null or absent leaves them as they are.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Strings.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/Json.h"
#include "framework/core/converters/EnumConverter.h"

namespace ZorvStudio::RemoteConfigs {

inline void RequireObject(const engine::Json& json, std::string_view type) {
    if (!json.is_object()) throw std::invalid_argument(engine::StrCat(type, " is read from an object"));
}

// One value into a field: enums keep the field on a mismatch, everything else throws.
template <typename T>
void ReadMemberValue(const engine::Json& value, std::string_view key, T& field) {
    if constexpr (std::is_enum_v<T>) {
        EnumConverter::Read(value, field);
    } else {
        auto read = engine::ReadValue<T>(value);
        if (!read) throw std::invalid_argument(engine::StrCat("member \"", key, "\" does not fit"));
        field = std::move(*read);
    }
}

template <typename T>
void ReadMember(const engine::Json& object, std::string_view key, T& field) {
    auto it = object.find(key);
    if (it != object.end()) ReadMemberValue(*it, key, field);
}

template <typename T>
void ReadMember(const engine::Json& object, std::string_view key, std::optional<T>& field) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if constexpr (std::is_enum_v<T>) {
        T value{};
        if (EnumConverter::Read(*it, value)) field = value;
    } else {
        T value{};
        ReadMemberValue(*it, key, value);
        field = std::move(value);
    }
}

template <typename T>
engine::Json OptionalJson(const std::optional<T>& value) {
    return value ? engine::Json(*value) : engine::Json(nullptr);
}

}  // namespace ZorvStudio::RemoteConfigs
