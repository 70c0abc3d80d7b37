/*
 * Builds the error text for a token that should have been a string. The message names the token's
 * kind and, for a plain value, shows the value as well.
 */
#include "framework/core/converters/StringListConverter.h"

#include "engine/core/Strings.h"

namespace ZorvStudio {

namespace {

// The token kinds as a streaming JSON reader names them.
const char* TokenKind(const engine::Json& token) {
    switch (token.type()) {
        case engine::Json::value_t::object:
            return "StartObject";
        case engine::Json::value_t::array:
            return "StartArray";
        case engine::Json::value_t::boolean:
            return "Boolean";
        case engine::Json::value_t::number_float:
            return "Float";
        case engine::Json::value_t::number_integer:
        case engine::Json::value_t::number_unsigned:
            return "Integer";
        case engine::Json::value_t::string:
            return "String";
        // Null lands here, as does any kind without a case above.
        default:
            return "Null";
    }
}

}  // namespace

std::string StringListConverter::NotAStringMessage(const engine::Json& token) {
    bool scalar = token.is_primitive() && !token.is_null();
    // Objects, arrays and null leave the second slot empty, which keeps a large table out of the
    // message. The number 42 gives "Not an string of array: Integer 42".
    return engine::FormatIndexed("Not an string of array: {0} {1}", TokenKind(token), scalar ? token.dump() : "");
}

}  // namespace ZorvStudio
