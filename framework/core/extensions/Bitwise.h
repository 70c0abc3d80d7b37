#pragma once
// Single bits of a 32-bit int; an index outside 0 to 31 leaves the data alone and reads false.
#include <cstdint>

namespace ZorvStudio {

class Bitwise {
public:
    static int32_t SetBitValue(int index, int32_t data) {
        return InRange(index) ? static_cast<int32_t>(static_cast<uint32_t>(data) | Bit(index)) : data;
    }
    static int32_t ResetBitValue(int index, int32_t data) {
        return InRange(index) ? static_cast<int32_t>(static_cast<uint32_t>(data) & ~Bit(index)) : data;
    }
    static bool GetBitValue(int index, int32_t data) {
        return InRange(index) && (static_cast<uint32_t>(data) & Bit(index)) != 0;
    }

private:
    static bool InRange(int index) { return index >= 0 && index < 32; }
    static uint32_t Bit(int index) { return 1u << index; }
};

}  // namespace ZorvStudio
