#pragma once
// Callables a tween keeps: stored inline, so a lambda capturing up to 32 bytes allocates nothing.
#include "engine/tween/InlineFunction.h"

namespace engine {

using TweenCallback = InlineFunction<void(), 32>;
// A custom ease: eased progress for progress t in [0, 1].
using EaseCurve = InlineFunction<float(float), 32>;

}  // namespace engine
