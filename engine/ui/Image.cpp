/*
 * Keeps the fill fraction usable: NaN becomes 0 before clamping, 1.5 becomes 1.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

}  // namespace engine
