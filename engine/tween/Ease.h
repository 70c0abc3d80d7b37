#pragma once
// The standard Penner easing curves. Each maps progress t in [0, 1] to eased progress, 0 at 0 and
// 1 at 1 (Back and Elastic overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every ease, in declaration order (tests and tools walk it).
inline constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

// The default of every tween (sequences and jumps default to Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back's overshoot.
inline constexpr float kBackOvershoot = 1.70158f;

// The curves past the quadratics, for t strictly inside (0, 1).
float EaseValueInside(Ease ease, float t);

// Eased progress; t is clamped to [0, 1], so both ends are exact. Inline, with the default ease and
// its plainest neighbours on the spot: every tween calls it every frame.
inline float EaseValue(Ease ease, float t) {
    // The ends are pinned: several curves land a rounding step off 0 or 1 (Expo never reaches them).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        default:
            return EaseValueInside(ease, t);
    }
}
// "OutBack" and the like.
const char* EaseName(Ease ease);

}  // namespace engine
