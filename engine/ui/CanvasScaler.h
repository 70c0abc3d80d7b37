#pragma once
// Sets its canvas's scale factor: a constant one, or one that fits a reference resolution to the
// screen, matching its width (0), its height (1) or a blend of the two.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode);
    float scaleFactor() const { return _scaleFactor; }
    // Used in ConstantPixelSize; must be positive.
    void SetScaleFactor(float factor);
    Vector2 referenceResolution() const { return _reference; }
    // Both sides must be positive.
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return _match; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);

    float ScaleFactorFor(int screenWidth, int screenHeight) const;

    void OnEnable() override { Refit(); }
    void OnDisable() override { Refit(); }

private:
    void Refit();

    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _reference{800.0f, 600.0f};
    float _match = 0.0f;
};

}  // namespace engine
