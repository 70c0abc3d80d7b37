#pragma once
// Keep-existing readers: read one member of a JSON object into a variable that already holds a
// value (a built-in default or the previous one). When the member is absent or does not fit the
// variable's type, the variable is left as it was and the caller is told which. Nothing is
// logged; a caller that cares logs with the status.
//
//   int delay = 150;
//   if (ReadField(remote, "rwPizzaShowDelay", delay) == FieldRead::Mismatch) ...
//
// Scalars (int, int64_t, float, double, bool, std::string) read leniently (LenientRead.h), so
// "55" fills an int. Any other type goes through its from_json (enums by name, records,
// containers); a value its from_json refuses counts as a mismatch.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/Json.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/LenientRead.h"

namespace engine {

enum class FieldRead {
    Read,      // the variable holds the member's value
    Absent,    // no such member (or not an object): unchanged
    Mismatch,  // the member does not fit the type: unchanged
};

// The value as T, leniently for scalars; nothing when it does not fit.
template <typename T>
std::optional<T> ReadValue(const Json& value) {
    if constexpr (kLenientReadable<T>) {
        return ReadLenient<T>(value);
    } else {
        return TryConvert<T>(value);
    }
}

template <typename T>
FieldRead ReadField(const Json& object, std::string_view key, T& target) {
    if (!object.is_object()) return FieldRead::Absent;
    auto it = object.find(key);
    if (it == object.end()) return FieldRead::Absent;
    auto value = ReadValue<T>(*it);
    if (!value) return FieldRead::Mismatch;
    target = std::move(*value);
    return FieldRead::Read;
}

}  // namespace engine
