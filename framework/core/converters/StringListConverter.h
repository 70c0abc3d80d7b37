#pragma once
// Reads a value sent as JSON text inside a string; any other token is an error naming the token.
#include <stdexcept>
#include <string>

#include "engine/storage/Json.h"
#include "engine/storage/JsonConvert.h"

namespace ZorvStudio {

class StringListConverter {
public:
    // Throws std::invalid_argument: "Not an string of array: <kind> <value>" for a non-string token,
    // or the parser's reason for text that does not fit T.
    template <typename T>
    static T Read(const engine::Json& token) {
        if (!token.is_string()) throw std::invalid_argument(NotAStringMessage(token));
        auto parsed = engine::TryParseJson(token.get_ref<const std::string&>());
        if (!parsed) throw std::invalid_argument("StringListConverter: the string is not valid JSON");
        return parsed->template get<T>();
    }

    template <typename T>
    static engine::Json Write(const T& value) {
        return engine::Json(value);
    }

    static std::string NotAStringMessage(const engine::Json& token);
};

}  // namespace ZorvStudio
