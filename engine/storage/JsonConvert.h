#pragma once
// Parsing and conversion that report failure instead of throwing.
#include <optional>
#include <string_view>

#include "engine/storage/Json.h"

namespace engine {

// The document, or nothing when the text is not valid JSON.
inline std::optional<Json> TryParseJson(std::string_view text) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// The value as T, or nothing when its from_json refuses it. Never throws.
template <typename T>
std::optional<T> TryConvert(const Json& value) {
    try {
        return value.template get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Like TryConvert, with the reason kept for a log line.
template <typename T>
std::optional<T> TryConvert(const Json& value, std::string& error) {
    try {
        return value.template get<T>();
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
