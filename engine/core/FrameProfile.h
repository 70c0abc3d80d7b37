#pragma once
// Time spent in each stage of the frame, summed over the frames since the last reset. Off by
// default: a frame that is not profiled reads no clock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The frame's stages in the order Engine::Step runs them.
enum class FrameSection : uint8_t {
    Input,
    FixedSteps,
    Starts,
    Updates,
    Routines,
    Tweens,
    LateUpdates,
    EndOfFrame,
    Destroys,
    SceneOperations,
    AfterFrame,
    Count,
};

inline constexpr size_t kFrameSectionCount = static_cast<size_t>(FrameSection::Count);

struct FrameProfile {
    std::array<double, kFrameSectionCount> seconds{};
    int64_t frames = 0;

    static const char* Name(FrameSection section);
    double total() const;
    void Reset() { *this = FrameProfile{}; }
    // One line per stage: its name, mean microseconds per frame and share of the frame.
    std::string Report() const;
};

}  // namespace engine
