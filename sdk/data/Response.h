#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Vestrel {

// A finished direct-path call: status, the transport's error text, the two error kinds and the
// decoded body (none for an empty body).
template <typename T>
struct Response {
    int64_t responseCode = 0;
    std::string message;
    bool isNetworkError = false;
    bool isHttpError = false;
    std::optional<T> data;
};

}  // namespace Vestrel
