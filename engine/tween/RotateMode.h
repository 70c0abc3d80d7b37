#pragma once
#include <cstdint>

namespace engine {

// Fast: each Euler angle turns the short way to its end (at most 180 degrees).
// FastBeyond360: the angles change by end - start, so (0, 720, 0) turns twice.
// LocalAxisAdd: the end angles are added about the object's own axes.
enum class RotateMode : uint8_t { Fast, FastBeyond360, LocalAxisAdd };

}  // namespace engine
