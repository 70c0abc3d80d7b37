/*
 * Names the kinds of back-end call and the HTTP methods, with the method's text. A kind is stored
 * as its number, so renumbering would change what saved requests mean.
 */
#pragma once
#include <string_view>

namespace Vestrel {

// Written as its number.
enum class RequestType { Health = 0, UserOpen = 1, UserUpdate = 2, Events = 3 };

enum class RequestMethod { Get = 0, Post = 1, Put = 2, Delete = 3 };

constexpr const char* MethodText(RequestMethod method) {
    switch (method) {
        case RequestMethod::Get:
            return "GET";
        case RequestMethod::Post:
            return "POST";
        case RequestMethod::Put:
            return "PUT";
        case RequestMethod::Delete:
            return "DELETE";
    }
    // Reached only by a value cast from outside the enumerators.
    return "GET";
}

}  // namespace Vestrel
