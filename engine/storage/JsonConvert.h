#pragma once
// Parsing and conversion that report failure instead of throwing.
//
// Text nested deeper than kMaxJsonDepth arrays and objects is refused before it is parsed: the
// library's copies, dumps and conversions recurse once per level, so 100,000 "[" would overflow
// the stack. Every file and value we write nests a few levels.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in the text nests deeper than `maxDepth` (strings are skipped).
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// The document, or nothing when the text is not valid JSON or nests too deep; `error` (when
// given) gets the reason, without the text itself.
std::optional<Json> TryParseJson(std::string_view text, std::string* error = nullptr);

// A value for a log line: scalars as JSON cut to `maxChars`, arrays and objects by their size,
// so a refused value is never dumped whole.
std::string QuoteJson(const Json& value, size_t maxChars = 200);
// Text cut to `maxChars` and quoted.
std::string QuoteText(std::string_view text, size_t maxChars = 200);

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
