#pragma once
// Keyed hashes (OpenSSL): request signatures.
#include <string>
#include <string_view>

namespace engine {

class Hmac {
public:
    // HMAC-SHA256 of the bytes of `data` keyed with the bytes of `key`, as 64 lower-case hex digits.
    static std::string Sha256Hex(std::string_view key, std::string_view data);
};

}  // namespace engine
