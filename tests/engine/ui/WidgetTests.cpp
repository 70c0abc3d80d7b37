/*
 * Exercises the widgets in two ways: by calling their setters, and by taps and swipes that travel
 * through the event system. The checks cover what a widget does with values out of its range, when
 * it raises its change events and how one part drives another, such as a slider its fill or a
 * scrollbar its content. Listeners are attached after the starting state is in place, so their
 * records hold just what the test itself caused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// Ordered comparisons with it are false, so a plain below-minimum or above-maximum test lets it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct WidgetTest : UiTest {
    RectTransform* canvas = MakeCanvas();
};

TEST_F(WidgetTest, FilledImageKeepsItsFillInZeroToOne) {
    Image* image = ImageBox("Bar", canvas, 0, 0, 100, 10);
    image->SetType(Image::Type::Filled);
    // The not-a-number case follows one that left 1.0, so the 0.0 shows that it is stored as empty
    // rather than skipped.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {kNaN, 0.0f}, {1.0f, 1.0f}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << in;
    }
}

// Three toggles in a row, each 100 wide, with left edges at 100, 300 and 500, the first one on.
// Changes are recorded as the toggle's index with + for on and - for off.
struct ToggleGroupTest : WidgetTest {
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;

    ToggleGroupTest() {
        for (int i = 0; i < 3; ++i) {
            Image* face = ImageBox("Toggle" + std::to_string(i), canvas, 100.0f + 200.0f * i, 100, 100, 100);
            Toggle* t = face->gameObject()->AddComponent<Toggle>();
            // Set before the toggle joins the group, and without an event; the listener comes last
            // so that none of the set-up lands in `changes`.
            t->SetIsOnWithoutNotify(i == 0);
            t->SetGroup(group);
            t->onValueChanged.Attach([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
    }
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffRaisingEachOnce) {
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));

    changes.clear();
    Tap({350, 150});  // toggle 1
    EXPECT_EQ(changes, (std::vector<std::string>{"2-", "1+"}));
}

TEST_F(ToggleGroupTest, LastToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
    // The tap lands on toggle 0, the one that is on. Turning it off would leave the group with
    // none, so it is refused until switching off is allowed.
    Tap({150, 150});
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(changes.empty()) << "a refused switch-off raises nothing";
    group->SetAllowSwitchOff(true);
    Tap({150, 150});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, WithoutNotifySettersChangeTheValueAndRaiseNothing) {
    // Staying silent does not bypass the group: toggle 0 is still switched off, and it raises
    // nothing either.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn()) << "the group still keeps one on";

    Slider* slider = ImageBox("Slider", canvas, 0, 500, 400, 40)->gameObject()->AddComponent<Slider>();
    InputField* field = ImageBox("Field", canvas, 0, 600, 400, 40)->gameObject()->AddComponent<InputField>();
    Dropdown* dropdown = ImageBox("Dropdown", canvas, 0, 700, 400, 40)->gameObject()->AddComponent<Dropdown>();
    Scrollbar* bar = ImageBox("Bar", canvas, 0, 800, 400, 40)->gameObject()->AddComponent<Scrollbar>();
    // The options have to exist before value 2 can be chosen, since the dropdown clamps to the
    // options it has.
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    int raised = 0;
    slider->onValueChanged.Attach([&](float) { ++raised; });
    field->onValueChanged.Attach([&](const std::string&) { ++raised; });
    dropdown->onValueChanged.Attach([&](int) { ++raised; });
    bar->onValueChanged.Attach([&](float) { ++raised; });

    slider->SetValueWithoutNotify(0.25f);
    field->SetTextWithoutNotify("hello");
    dropdown->SetValueWithoutNotify(2);
    bar->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(field->text(), "hello");
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);

    // The notifying setters raise once per change, never for the same value.
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    field->SetText("hello");
    dropdown->SetValue(1);
    // Two of the four calls change something: the slider goes from 0.25 to 0.5 and the dropdown
    // from 2 to 1. The repeated 0.5 and the text already held raise nothing.
    EXPECT_EQ(raised, 2);
}

TEST_F(WidgetTest, SliderClampsToItsRange) {
    Slider* slider = ImageBox("Slider", canvas, 100, 100, 400, 40)->gameObject()->AddComponent<Slider>();
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    EXPECT_FLOAT_EQ(slider->value(), 10) << "raising the minimum drags the value along";
    // The last row leaves the slider at 12.5, which the checks below start from.
    const std::pair<float, float> cases[] = {{15, 15}, {25, 20}, {-3, 10}, {12.5f, 12.5f}};
    for (auto [in, out] : cases) {
        slider->SetValue(in);
        EXPECT_FLOAT_EQ(slider->value(), out) << in;
    }
    LogCapture log;
    slider->SetValue(kNaN);
    EXPECT_FLOAT_EQ(slider->value(), 12.5f) << "not a number is ignored";
    EXPECT_EQ(log.Count("not a number"), 1);
    slider->SetWholeNumbers(true);
    // Switching to whole numbers rounds the held value at once, 12.5 going up to 13; on the range
    // 10 to 20 that is (13 - 10) / 10 = 0.3.
    EXPECT_FLOAT_EQ(slider->value(), 13);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(WidgetTest, SliderFollowsTheFingerAndMovesItsFill) {
    RectTransform* area = Box("Slider", canvas, 100, 100, 400, 40);
    area->gameObject()->AddComponent<Image>();
    Slider* slider = area->gameObject()->AddComponent<Slider>();
    RectTransform* fill = Box("Fill", area, 0, 0, 0, 0);
    slider->SetFillRect(fill);
    // Clears the fill's own size and offset once the slider has taken it over, so that the
    // rectangle checked below is the slider's work.
    fill->SetSizeDelta(Vector2::zero);
    fill->SetAnchoredPosition(Vector2::zero);
    std::vector<float> values;
    slider->onValueChanged.Attach([&](float v) { values.push_back(v); });

    Swipe({200, 120}, {400, 120}, 2);
    // The slider runs from x = 100 to 500, so the finger at 200 means 0.25 and at 400 means 0.75;
    // the fill is then 0.75 * 400 = 300 wide.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(values.front(), 0.25f);
    EXPECT_EQ(fill->GetScreenRect(), Rect(100, 100, 300, 40));
}

TEST_F(WidgetTest, InputFieldKeepsWhatItsContentTypeAllows) {
    InputField* field = ImageBox("Field", canvas, 100, 100, 400, 40)->gameObject()->AddComponent<InputField>();
    struct Case {
        InputField::ContentType type;
        const char* in;
        const char* out;
    };
    // The integer type keeps a minus sign at the start and drops the later one; the decimal type
    // keeps the first point, so "1.2.3x" becomes "1.23".
    const Case cases[] = {
        {InputField::ContentType::Standard, "a1 -.", "a1 -."},
        {InputField::ContentType::IntegerNumber, "-12a3-", "-123"},
        {InputField::ContentType::DecimalNumber, "1.2.3x", "1.23"},
        {InputField::ContentType::Pin, "-12 34", "1234"},
        {InputField::ContentType::Alphanumeric, "ab_1!", "ab1"},
    };
    for (const Case& c : cases) {
        field->SetContentType(c.type);
        field->SetText(c.in);
        EXPECT_EQ(field->text(), c.out) << c.in;
    }
    field->SetContentType(InputField::ContentType::Standard);
    field->SetCharacterLimit(4);
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(WidgetTest, InputFieldEndsEditingWhenTheSelectionMoves) {
    InputField* field = ImageBox("Field", canvas, 100, 100, 400, 40)->gameObject()->AddComponent<InputField>();
    auto* label = ImageBox("Label", field->transform(), 0, 0, 400, 40)->gameObject()->AddComponent<TextMeshProUGUI>();
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    std::vector<std::string> ended;
    field->onEndEdit.Attach([&](const std::string& text) { ended.push_back(text); });

    Tap({150, 120});
    EXPECT_TRUE(field->isFocused());
    field->AppendText("42");
    EXPECT_EQ(label->text(), "42");
    // Touches the empty screen away from the field, which takes the selection off it and so ends
    // the edit.
    Tap({900, 1500});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
}

TEST_F(WidgetTest, DropdownClampsItsValueAndShowsTheChosenOption) {
    Dropdown* dropdown = ImageBox("Dropdown", canvas, 100, 100, 400, 40)->gameObject()->AddComponent<Dropdown>();
    auto* caption =
        ImageBox("Caption", dropdown->transform(), 0, 0, 400, 40)->gameObject()->AddComponent<TextMeshProUGUI>();
    // With the caption connected first, adding the options already shows the first of them in it.
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions(std::vector<std::string>{"Level 1", "Level 2", "Level 3"});
    EXPECT_EQ(caption->text(), "Level 1");
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Level 3");
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->value(), 0);
}

// The content is 900 high in a 300 high view, which leaves 600 pixels of travel. Both start with
// their lower edges at y = 100, and the view gets an Image so that touches have something to hit.
struct ScrollTest : WidgetTest {
    RectTransform* view = Box("View", canvas, 100, 100, 300, 300);
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view, 0, 0, 300, 900);
    Scrollbar* bar = ImageBox("Bar", canvas, 400, 100, 20, 300)->gameObject()->AddComponent<Scrollbar>();

    ScrollTest() {
        view->gameObject()->AddComponent<Image>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetVerticalScrollbar(bar);
    }
};

TEST_F(ScrollTest, NormalisedPositionMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f) << "the content's bottom is at the view's";
    // The content's bottom is 100 - 600 * position: 1 gives -500 and 0.5 gives -200.
    const std::pair<float, float> cases[] = {{1.0f, -500.0f}, {0.0f, 100.0f}, {0.5f, -200.0f}};
    for (auto [position, bottom] : cases) {
        scroll->SetVerticalNormalizedPosition(position);
        EXPECT_FLOAT_EQ(content->GetScreenRect().y, bottom) << position;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), position, 1e-5f);
    }
    Frame();
    // The bar's size is the visible share, 300 of 900.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
    bar->SetValue(0.0f);
    EXPECT_FLOAT_EQ(content->GetScreenRect().y, 100.0f) << "the scrollbar moves the content";
}

TEST_F(ScrollTest, BottomAlignedContentStartsAtZero) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->GetScreenRect().y, 100.0f);
}

TEST_F(ScrollTest, DragScrollsInsideTheContentAndRaisesValueChangedOncePerFrame) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    int raised = 0;
    scroll->onValueChanged.Attach([&](Vector2) { ++raised; });
    // No threshold, so the drag starts with the first movement and the full 200 pixels of the
    // swipe count.
    events->SetPixelDragThreshold(0);
    Swipe({200, 150}, {200, 350}, 4);  // up: the content's bottom may not rise into the view
    EXPECT_FLOAT_EQ(content->GetScreenRect().y, 100.0f);
    EXPECT_EQ(raised, 0);
    Swipe({200, 350}, {200, 150}, 4);  // down 200, following the finger
    EXPECT_FLOAT_EQ(content->GetScreenRect().y, -100.0f);
    // Four moves of 50 pixels, one in each frame, give four events.
    EXPECT_EQ(raised, 4);
    Swipe({200, 390}, {200, -700}, 2);  // far past the end
    // The finger goes 1090 down but 400 pixels of travel are left, so the content stops at -500.
    EXPECT_FLOAT_EQ(content->GetScreenRect().y, -500.0f);
    scroll->SetEnabled(false);
    Swipe({200, 350}, {200, 150}, 2);
    EXPECT_FLOAT_EQ(content->GetScreenRect().y, -500.0f) << "a disabled scroll view takes no drag";
}

TEST_F(WidgetTest, OwnTextMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Outline");
    shared->SetColor("_OutlineColor", Color::black);
    FontAsset font("Bold", shared);
    auto* a = ImageBox("A", canvas, 0, 0, 10, 10)->gameObject()->AddComponent<TextMeshProUGUI>();
    auto* b = ImageBox("B", canvas, 0, 0, 10, 10)->gameObject()->AddComponent<TextMeshProUGUI>();
    a->SetFont(font);
    b->SetFont(font);
    // The first call makes the text's own copy of the shared material, and later calls return that
    // same one; b never asks for its own and keeps sharing.
    Material* own = a->fontMaterial();
    own->SetFloat("_OutlineWidth", 0.2f);
    own->SetColor("_FaceColor", Color::red);
    EXPECT_EQ(a->fontMaterial(), own) << "made once";
    EXPECT_EQ(own->GetColor("_OutlineColor"), Color::black) << "copied from the shared one";
    EXPECT_FALSE(shared->HasProperty("_OutlineWidth"));
    EXPECT_EQ(b->fontSharedMaterial(), shared);
    EXPECT_FLOAT_EQ(b->fontSharedMaterial()->GetFloat("_OutlineWidth"), 0.0f);
    EXPECT_EQ(b->fontSharedMaterial()->GetColor("_Missing"), Color::clear);
}

TEST_F(WidgetTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Image* panel = ImageBox("Panel", canvas, 0, 0, 10, 10);
    Image* icon = ImageBox("Icon", panel->transform(), 0, 0, 10, 10);
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(inner->alpha(), 1.0f);
    inner->SetAlpha(0.5f);
    // The icon has no group itself: its alpha is 0.5 * 0.5 from the two groups above it. Once the
    // inner one ignores its parents, its own 0.5 is all that remains.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon->transform()), 0.25f);
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon->transform()), 0.5f);
}

}  // namespace
