#pragma once
// Tween shortcuts for interface widgets. Each tween targets the widget it animates, so
// Tweens::KillByTarget(&widget) stops it, and it stops by itself once the widget is destroyed.
// Start values are read when the tween begins (after any delay).
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DOFillAmount(Image& image, float end, float duration);
// The alpha only; the colour's other channels stay as they are at each step.
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
Tween DOColor(Graphic& graphic, Color end, float duration);

Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform& rect, float end, float duration);
Tween DOAnchorPosY(RectTransform& rect, float end, float duration);
// Random offsets of the anchored position up to `strength`, back to the start at the end;
// `snapping` keeps it on whole units.
Tween DOShakeAnchorPos(RectTransform& rect, float duration, float strength = 100.0f, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

}  // namespace engine
