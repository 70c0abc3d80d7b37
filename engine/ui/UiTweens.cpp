/*
 * Builds widget tweens out of generic ones: each shortcut passes a getter, a setter, an end value
 * and a duration to Tweens, then hands the result to Bind. The lambdas capture raw widget
 * pointers, so a tween must go through Bind before it is returned, or it could touch a destroyed
 * widget.
 */
#include "engine/ui/UiTweens.h"

#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The widget becomes the tween's fixed target: the getter and setter reach it only while it lives.
Tween Bind(Object& target, Tween tween) {
    // The handle is resolved by index and generation together; if no record is found, the tween is
    // returned without a target.
    TweenManager& m = TweenManager::Get();
    if (TweenRecord* r = m.Resolve(tween.index(), tween.generation())) m.SetTarget(*r, &target, true);
    return tween;
}

}  // namespace

Tween DOFillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Bind(image,
                Tweens::To([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration));
}

Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    // The whole colour is read afresh at each step, so a red, green or blue changed by other code
    // during the fade survives.
    auto set = [g](float a) {
        Color c = g->color();
        c.a = a;
        g->SetColor(c);
    };
    return Bind(graphic, Tweens::To([g] { return g->color().a; }, set, endAlpha, duration));
}

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Bind(group, Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration));
}

Tween DOColor(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return Bind(graphic,
                Tweens::To([g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, end, duration));
}

Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return Bind(rect, Tweens::To([r] { return r->anchoredPosition(); },
                                 [r](const Vector2& v) { r->SetAnchoredPosition(v); }, end, duration));
}

Tween DOAnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    // Takes the current y at each step, so this can run beside DOAnchorPosY on the same widget.
    // DOAnchorPos writes both axes and would overwrite it.
    auto set = [r](float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); };
    return Bind(rect, Tweens::To([r] { return r->anchoredPosition().x; }, set, end, duration));
}

Tween DOAnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    auto set = [r](float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); };
    return Bind(rect, Tweens::To([r] { return r->anchoredPosition().y; }, set, end, duration));
}

Tween DOShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
    RectTransform* r = &rect;
    // Rounding happens only on writing, to the nearest whole unit with halves away from zero:
    // (12.6, -2.5) becomes (13, -3).
    auto set = [r, snapping](const Vector2& v) {
        r->SetAnchoredPosition(snapping ? Vector2(std::round(v.x), std::round(v.y)) : v);
    };
    // The same strength goes to x and y; z gets zero, as an anchored position has only two axes.
    return Bind(rect, Tweens::Shake([r] { return r->anchoredPosition(); }, set, duration,
                                    Vector3(strength, strength, 0.0f), vibrato, randomness, fadeOut));
}

}  // namespace engine
