/*
 * Turns the seconds summed in a FrameProfile into a text table, with one row per stage and a
 * closing row for the whole frame.
 */
#include "engine/core/FrameProfile.h"

#include <cstdio>
#include <numeric>

namespace engine {

const char* FrameProfile::Name(FrameSection section) {
    static constexpr const char* kNames[kFrameSectionCount] = {
        "input",        "fixed steps",  "starts",   "updates",          "routines",    "tweens",
        "late updates", "end of frame", "destroys", "scene operations", "after frame",
    };
    const auto index = static_cast<size_t>(section);
    // Count itself, or a value cast from outside the enum, gives "?" rather than reading past the
    // table.
    return index < kFrameSectionCount ? kNames[index] : "?";
}

double FrameProfile::total() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0); }

std::string FrameProfile::Report() const {
    std::string out;
    // With no frames recorded the divisor is 1, so an empty profile prints zeros.
    const double frameCount = frames > 0 ? static_cast<double>(frames) : 1.0;
    const double sum = total();
    char line[128];
    for (size_t i = 0; i < kFrameSectionCount; ++i) {
        // For example, 0.5 s over 100 frames is 0.005 s each, printed as 5000.00 us/frame.
        const double perFrameUs = seconds[i] / frameCount * 1e6;
        const double share = sum > 0.0 ? seconds[i] / sum * 100.0 : 0.0;
        std::snprintf(line, sizeof line, "%-17s %10.2f us/frame %6.2f %%\n", Name(static_cast<FrameSection>(i)),
                      perFrameUs, share);
        out += line;
    }
    std::snprintf(line, sizeof line, "%-17s %10.2f us/frame over %lld frames\n", "frame", sum / frameCount * 1e6,
                  static_cast<long long>(frames));
    out += line;
    return out;
}

}  // namespace engine
