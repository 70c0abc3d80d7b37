#pragma once
#include <cstdint>

namespace engine {

// How a tween with several loops goes round: back to the start, back and forth, or on from where
// the last loop ended (each loop adds the change once more).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

}  // namespace engine
