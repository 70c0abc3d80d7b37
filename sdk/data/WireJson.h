#pragma once
// The back-end's JSON rules where they differ from plain records: an absent nested record is
// written as a record of empty texts, zeros and falses (`Maybe<T>`), and a float goes out in its
// own shortest form (0.1f as 0.1, not 0.10000000149011612).
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/storage/Json.h"

namespace Vestrel {

template <typename T>
struct Maybe : std::optional<T> {
    using std::optional<T>::optional;
    using std::optional<T>::operator=;
};

template <typename BasicJson, typename T>
void to_json(BasicJson& json, const Maybe<T>& value) {
    json = value ? *value : T{};
}

template <typename BasicJson, typename T>
void from_json(const BasicJson& json, Maybe<T>& value) {
    if (json.is_null()) {
        value.reset();
        return;
    }
    T read{};
    json.get_to(read);
    value = std::move(read);
}

// The double closest to the float's shortest decimal text.
inline double ShortFloat(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace Vestrel
