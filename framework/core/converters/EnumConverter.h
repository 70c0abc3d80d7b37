#pragma once
// Reads an enumeration by the name its ZS_JSON_ENUM table gives, or by the number of a listed
// member; anything else keeps the value the field already had. Writes the name.
#include <string_view>

#include "engine/storage/EnumNames.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/Json.h"

namespace ZorvStudio {

class EnumConverter {
public:
    template <typename E>
    static bool Read(const engine::Json& token, E& existing) {
        auto value = ZsEnumNames(E{}).Read(token);
        if (!value) return false;
        existing = *value;
        return true;
    }

    template <typename E>
    static engine::FieldRead ReadField(const engine::Json& object, std::string_view key, E& existing) {
        if (!object.is_object()) return engine::FieldRead::Absent;
        auto it = object.find(key);
        if (it == object.end()) return engine::FieldRead::Absent;
        return Read(*it, existing) ? engine::FieldRead::Read : engine::FieldRead::Mismatch;
    }

    // Throws std::invalid_argument for a value missing from the table (a bug in the table).
    template <typename E>
    static engine::Json Write(E value) {
        return engine::Json(value);
    }
};

}  // namespace ZorvStudio
