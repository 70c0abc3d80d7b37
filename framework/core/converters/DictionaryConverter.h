#pragma once
// Reads a table that remote configuration sends as JSON text inside a string value. Anything else
// (an object or array in its place, text that is not JSON, JSON of the wrong shape) keeps the
// value the field already had, so one bad remote table never spoils the rest of the record.
// Only text nested past the JSON depth limit is logged.
// Writing gives ordinary JSON.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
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
        const std::string& text = token.get_ref<const std::string&>();
        if (!engine::JsonDepthWithin(text)) {
            // Malformed on purpose, not a typo: worth a line.
            engine::Log::Warning(engine::StrCat("A remote table nests deeper than ", engine::kMaxJsonDepth,
                                                " levels; the field keeps its value"));
            return false;
        }
        auto parsed = engine::TryParseJson(text);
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
