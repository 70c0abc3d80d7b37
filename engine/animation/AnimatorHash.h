#pragma once
// Parameter and state identifiers: the CRC-32 (IEEE 802.3, reflected polynomial 0xEDB88320,
// initial value and final xor 0xFFFFFFFF) of the name's bytes, read as a signed 32-bit integer.
// It is the same in every run and on every platform, so identifiers may be computed once per
// class, kept in statics or written down. The empty name hashes to 0.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : name) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

}  // namespace engine
