/*
 * Computes the scale factor that the canvas on the same object asks for in Canvas::scaleFactor.
 * Each accepted setting is stored first and then pushed through Refit, so the canvas reads the new
 * value while fitting itself.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _mode = mode;
    Refit();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // The negated comparison also refuses NaN.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Warning(StrCat("CanvasScaler::SetScaleFactor(", factor, "): the factor must be positive; kept ",
                            _scaleFactor, "."));
        return;
    }
    _scaleFactor = factor;
    Refit();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Log::Warning("CanvasScaler::SetReferenceResolution: both sides must be positive; kept the old one.");
        return;
    }
    _reference = resolution;
    Refit();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::isfinite(match) ? Mathf::Clamp01(match) : 0.0f;
    Refit();
}

// Example: with a reference of 800x600, a 1600x600 screen has logs 1 and 0, so match 0 gives 2,
// match 1 gives 1 and match 0.5 gives about 1.41.
float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    // Blending in log space keeps a 2x wider and 2x narrower screen symmetric.
    float logWidth = std::log2(static_cast<float>(screenWidth) / _reference.x);
    float logHeight = std::log2(static_cast<float>(screenHeight) / _reference.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _match));
}

void CanvasScaler::Refit() {
    // Without a canvas on this object the settings are just stored.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

}  // namespace engine
