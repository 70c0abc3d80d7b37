/*
 * Steps tweens frame by frame and compares what they have written to the widgets on the way and at
 * the end. At kFrame, 30 frames make half a second, so one-second tweens can be checked at their
 * midpoint. Linear easing is set where the midpoint matters, since the value is then halfway
 * between start and end.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

struct UiTweenTest : UiTest {
    RectTransform* canvas = MakeCanvas();
    Image* image = ImageBox("Bar", canvas, 100, 100, 200, 20);

    // Half of a one-second tween, then the rest.
    void Half() { engine.Run(30, kFrame); }
};

TEST_F(UiTweenTest, FillTweenFillsTheImageAndStaysInRange) {
    image->SetFillAmount(0.0f);
    DOFillAmount(*image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Half();
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
    Half();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    // Halfway from 1 to -3 the tween's own value would be -1; what the image holds is 0.
    DOFillAmount(*image, -3.0f, 1.0f).SetEase(Ease::Linear);
    Half();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f) << "an end out of range still leaves the fill in [0, 1]";
}

TEST_F(UiTweenTest, FadeTweensTheAlphaOfImagesTextsAndGroups) {
    image->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    auto* text = ImageBox("Label", canvas, 0, 0, 10, 10)->gameObject()->AddComponent<TextMeshProUGUI>();
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    DOFade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOFade(*text, 0.0f, 1.0f).SetEase(Ease::Linear);
    // From 1 to 0.2, halfway is 0.6.
    DOFade(*group, 0.2f, 1.0f).SetEase(Ease::Linear);
    Half();
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
    // The alpha is replaced by 0 on both sides so that this compares just red, green and blue,
    // which the fade has to leave alone.
    EXPECT_EQ(Color(image->color().r, image->color().g, image->color().b, 0.0f), Color(1.0f, 0.5f, 0.25f, 0.0f));
    EXPECT_NEAR(text->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.6f, 1e-4f);
    Half();
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);

    DOColor(*image, Color::blue, 1.0f).SetEase(Ease::Linear);
    Half();
    Half();
    EXPECT_EQ(image->color(), Color::blue);
}

TEST_F(UiTweenTest, AnchoredPositionTweensMoveTheRectangle) {
    RectTransform* rect = image->rectTransform();
    DOAnchorPos(*rect, {500, 300}, 1.0f).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(300, 200));
    Half();
    EXPECT_EQ(rect->GetScreenRect().position(), Vector2(500, 300));

    DOAnchorPosX(*rect, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Each of the two tweens writes one axis, so both can run on one rectangle. The y tween waits
    // 0.5 s and runs for 1 s, which is why three halves pass before the final check.
    DOAnchorPosY(*rect, 100.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Half();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(250, 300)) << "the y tween waits out its delay";
    Half();
    Half();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 100));
}

TEST_F(UiTweenTest, ShakeReturnsToTheStart) {
    RectTransform* rect = image->rectTransform();
    DOShakeAnchorPos(*rect, 0.5f, 10.0f, 10, 90.0f, false, true);
    engine.Run(10, kFrame);
    EXPECT_FALSE(rect->anchoredPosition() == Vector2(100, 100));
    engine.Run(30, kFrame);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 100));
}

TEST_F(UiTweenTest, TweenStopsWithItsWidget) {
    image->SetFillAmount(0.0f);
    DOFillAmount(*image, 1.0f, 1.0f);
    // The kill reports how many tweens it ended, and the fill stays at 0 although half a second
    // passes afterwards.
    EXPECT_EQ(Tweens::KillByTarget(image), 1);
    Half();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

    // The handle is kept to ask about the tween after its target has been destroyed.
    Tween fade = DOFade(*image, 0.0f, 1.0f);
    Object::Destroy(image->gameObject());
    Half();  // the widget is gone: the tween must not reach it
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
