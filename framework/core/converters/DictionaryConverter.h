#pragma once
// Reads a table that remote configuration sends as JSON text inside a string value. Anything else
// (an object or array in its place, text that is not JSON, JSON of the wrong shape) keeps the
// value the field already had, so one bad remote table never spoils the rest of the record.
// Writing gives ordinary JSON.
#include <string>
#include <string_view>

#include "engine/storage/FieldRead.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonConvert.h"

namespace ZorvStudio {

class DictionaryConverter {
public:
    // True when `existing` took the token's value.
    template <typename T>
    static bool Read(const engine::Json& token, T& existing) {
        if (!token.is_string()) return false;
        auto parsed = engine::TryParseJson(token.get_ref<const std::string&>());
        if (!parsed) return false;
        auto value = engine::TryConvert<T>(*parsed);
        if (!value) return false;
        existing = std::move(*value);
        return true;
    }

    template <typename T>
    static engine::FieldRead ReadField(const engine::Json& object, std::string_view key, T& existing) {
        if (!object.is_object()) return engine::FieldRead::Absent;
        auto it = object.find(key);
        if (it == object.end()) return engine::FieldRead::Absent;
        return Read(*it, existing) ? engine::FieldRead::Read : engine::FieldRead::Mismatch;
    }

    template <typename T>
    static engine::Json Write(const T& value) {
        return engine::Json(value);
    }
};

}  // namespace ZorvStudio
