#include "game/state/catalogue/FloatToInt.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace ZorvStudio::ArcadeIdleSystem {

bool TryTruncateToInt(float value, int& target, std::string_view what) {
    // Both bounds are exact floats: -2^31 is an int, 2^31 is the first value past INT_MAX.
    if (std::isnan(value) || !(value >= -2147483648.0f && value < 2147483648.0f)) {
        engine::Log::Warning(engine::StrCat(what, ": ", value, " is not a whole number in range; kept ", target));
        return false;
    }
    target = static_cast<int>(value);
    return true;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
