/*
 * Draws 16 random bytes, fixes six of their bits as the standard requires, and writes them as hex,
 * leaving 122 bits random.
 */
#include "engine/platform/Uuid.h"

#include <cstdint>

#include "engine/platform/OsRandom.h"

namespace engine {

std::string Uuid::New(bool upper) {
    uint8_t bytes[16];
    OsRandom::Fill(bytes, sizeof bytes);
    // For example 0xC3 becomes 0x43, so the third group starts with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace engine
