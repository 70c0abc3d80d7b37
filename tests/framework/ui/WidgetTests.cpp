/*
 * Drives the framework's widgets directly and checks their visible results. Each fixture owns an
 * Engine; tests add the components, call handlers such as OnPointerDown themselves and move time
 * on with fixed Step or Run calls, so expected values follow from counting frames. The long-click
 * fixtures record the frame of each tick, while the other widgets share the bare WidgetTest
 * fixture. Widgets that need their references before waking are built inside a BuildBatch scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/AnimatedButton.h"
#include "framework/ui/AudioParameterSetter.h"
#include "framework/ui/AudioVolumeSetter.h"
#include "framework/ui/ButtonChanger.h"
#include "framework/ui/DamageDealer.h"
#include "framework/ui/ImageFillSetter.h"
#include "framework/ui/LoadingBar.h"
#include "framework/ui/LongClickButton.h"
#include "framework/ui/RangeInputField.h"
#include "framework/ui/ScrollbarController.h"
#include "framework/ui/SwitchToggle.h"
#include "framework/ui/UnitHealth.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

GameObject* UiObject(const std::string& name, Transform* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

// Frames raises the counter before stepping, so a tick raised during the nth step is recorded as
// n, and one raised inside OnPointerDown carries the number of the last finished frame.
struct LongClickTest : ::testing::Test {
    std::vector<int> ticks;  // frame numbers, 0 = the press
    Engine engine;
    LongClickButton* button = nullptr;
    PointerEventData data;
    int frame = 0;
    void SetUp() override {
        button = UiObject("Pay")->AddComponent<LongClickButton>();
        button->onTick.Attach([this] { ticks.push_back(frame); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            engine.Step(0.05f);
        }
    }
};

// The press ticks at once, the first repeat needs more than 0.4 s and later ones more than 0.15 s.
// Frame 8 passes the first limit; frame 11 only equals the second, so the next tick comes at 12.
TEST_F(LongClickTest, TicksAtPressThenAfterTheFirstAndFollowingRates) {
    engine.Step(0.05f);  // started
    button->OnPointerDown(data);
    Frames(14);
    // Eight 0.05 s frames add up to just over 0.4 in single precision, three to exactly 0.15.
    EXPECT_EQ(ticks, (std::vector<int>{0, 8, 12}));
    button->OnPointerUp(data);
    // Without the release another tick would be due at frame 16, inside these ten frames.
    Frames(10);
    EXPECT_EQ(ticks.size(), 3u);
}

// Switching activity off freezes the timer without clearing it. Frames 6 to 15 add nothing, then
// three more bring it past 0.4 s at frame 18. A cleared timer would not tick before frame 23.
TEST_F(LongClickTest, ActivityPausesAndResumesWithTheCurrentTimer) {
    engine.Step(0.05f);
    button->OnPointerDown(data);
    Frames(5);  // 0.25 s held
    button->SetActivity(false);
    Frames(10);
    EXPECT_EQ(ticks, (std::vector<int>{0}));
    button->SetActivity(true);
    Frames(3);  // 0.25 + 0.15 passes 0.4
    EXPECT_EQ(ticks, (std::vector<int>{0, 18}));
}

TEST_F(LongClickTest, ResetStopsUntilTheNextPressAndPauseStopsRepeats) {
    engine.Step(0.05f);
    button->OnPointerDown(data);
    Frames(8);
    // Ends the hold although the pointer was never released. Otherwise repeats would follow at
    // frames 12 and 16.
    button->ResetLongClick();
    Frames(10);
    EXPECT_EQ(ticks, (std::vector<int>{0, 8}));
    button->OnPointerDown(data);
    EXPECT_EQ(ticks.back(), 18);
    // With the time scale at zero the hold gains no time, so twenty frames add nothing to the
    // ticks at 0, 8 and 18.
    Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(ticks.size(), 3u);
}

// These rates and steps are exact in binary, so equality can be tested. Four frames make exactly
// 0.25 and do not tick; the fifth does. The timer then starts from zero: two frames make exactly
// 0.125 and the third ticks, at frame 8. Carrying over the spare 0.0625 would have ticked at 7.
TEST_F(LongClickTest, ReachingTheRateExactlyIsNotEnough) {
    button->firstTickRate = 0.25f;
    button->followingTickRate = 0.125f;
    engine.Step(0.0625f);
    button->OnPointerDown(data);
    for (int i = 0; i < 8; ++i) {
        ++frame;
        engine.Step(0.0625f);
    }
    EXPECT_EQ(ticks, (std::vector<int>{0, 5, 8}));
}

// Hold-to-confirm: 0.0625 s frames add up exactly, so a 0.5 s hold takes 8 frames.
struct HoldToConfirmTest : LongClickTest {
    int confirms = 0;
    Image* fill = nullptr;
    void SetUp() override {
        LongClickTest::SetUp();
        fill = button->gameObject()->AddComponent<Image>();
        button->fillImage = fill;
        // A hold time above zero turns confirming on; the last part of the early-release test sets
        // it back to zero to turn it off.
        button->requiredHoldTime = 0.5f;
        button->onLongClick.Attach([this] { ++confirms; });
        engine.Step(0.0625f);  // started
    }
    void Held(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            engine.Step(0.0625f);
        }
    }
};

// Four frames are 0.25 of 0.5 s, so the fill is half. The eighth frame reaches 0.5 s exactly and
// confirms, so equality is enough here, unlike for the repeat ticks.
TEST_F(HoldToConfirmTest, FillsWithTheHoldThenConfirmsOnceAndResets) {
    button->OnPointerDown(data);
    Held(4);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    Held(3);
    EXPECT_EQ(confirms, 0);
    Held(1);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    Held(20);  // still down, but reset until the next press
    EXPECT_EQ(confirms, 1);
    // Seven frames make 0.4375 s, the first time past 0.4. The next repeat would fall on frame 10,
    // but confirming at frame 8 has already ended the hold.
    EXPECT_EQ(ticks, (std::vector<int>{0, 7}));  // repeats as without confirming
    button->OnPointerUp(data);
    button->OnPointerDown(data);
    Held(8);
    EXPECT_EQ(confirms, 2);
}

TEST_F(HoldToConfirmTest, AnEarlyReleaseEmptiesAndAPauseHolds) {
    button->OnPointerDown(data);
    Held(4);
    Time::SetTimeScale(0.0f);
    Held(20);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    Time::SetTimeScale(1.0f);
    // The pause kept the 0.25 s held so far. These two frames bring it to 0.375 s, still short of
    // confirming when the pointer is released.
    Held(2);
    button->OnPointerUp(data);
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    button->OnPointerDown(data);
    // Seven frames are 0.4375 of 0.5 s, a fill of 0.875. Had the earlier six frames been kept,
    // this hold would have confirmed.
    Held(7);  // the hold starts again from nothing
    EXPECT_EQ(confirms, 0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.875f);

    button->requiredHoldTime = 0.0f;  // off: the fill is left alone
    button->OnPointerUp(data);
    // Set by hand after the release, so a write to the fill during the next press, hold or release
    // would show as a change from 1.
    fill->SetFillAmount(1.0f);
    button->OnPointerDown(data);
    Held(20);
    button->OnPointerUp(data);
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(confirms, 0);
}

struct WidgetTest : ::testing::Test {
    Engine engine;
};

TEST_F(WidgetTest, RangeInputFieldRoundsParsesAndResets) {
    GameObject* root = UiObject("Range");
    auto* slider = UiObject("Slider", root->transform())->AddComponent<Slider>();
    // The range must reach below zero for the -0.125 case.
    slider->SetMinValue(-1);
    auto* input = UiObject("Input", root->transform())->AddComponent<InputField>();
    auto* field = root->AddComponent<RangeInputField>();
    field->slider = slider;
    field->inputField = input;
    int raised = 0;
    field->onRangeInputFieldChanged.Attach([&](RangeInputField* f) {
        EXPECT_EQ(f, field);
        ++raised;
    });
    PlatformSystem::Current().app().settings().developmentBuild = true;
    // Sets the value that the reset button later returns to, and raises no change event.
    field->SetInitialValue(0.5f);
    EXPECT_EQ(raised, 0);

    // Values are rounded to two decimals. 0.125 is exact in binary and so a true tie, which goes
    // away from zero on both sides: 0.13 and -0.13.
    struct Case {
        float in;
        float out;
    } cases[] = {{0.125f, 0.13f}, {-0.125f, -0.13f}, {0.3333f, 0.33f}};
    for (const Case& c : cases) {
        field->OnSliderChanged(c.in);
        EXPECT_FLOAT_EQ(field->Value(), c.out) << c.in;
        EXPECT_FLOAT_EQ(slider->value(), c.out);
        EXPECT_EQ(input->text(), RangeInputField::PlainText(c.out));
    }
    EXPECT_EQ(RangeInputField::PlainText(0.13f), "0.13");

    // Remembered as a base, so the checks below count only the events raised by text input and
    // reset.
    int before = raised;
    // Text must be a finite number from start to end. "1.5x" begins with a valid number and "nan"
    // is accepted by common parsers, so both need refusing explicitly; the old value then stays
    // and no event is raised.
    for (const char* bad : {"", "abc", "1.5x", "nan"}) {
        input->SetTextWithoutNotify(bad);
        field->OnInputFieldChanged(bad);
    }
    EXPECT_EQ(raised, before);
    EXPECT_FLOAT_EQ(field->Value(), 0.33f);
    input->SetTextWithoutNotify("0.456");
    field->OnInputFieldChanged("0.456");
    EXPECT_FLOAT_EQ(field->Value(), 0.46f);

    field->OnResetButtonClick();
    EXPECT_FLOAT_EQ(field->Value(), 0.5f);
    // One event for the accepted text and one for the reset.
    EXPECT_EQ(raised, before + 2);
}

TEST_F(WidgetTest, MixerAndFillSetters) {
    // Decibels are 20 * log10(volume), so 0.5 gives about -6.02. The logarithm has no value at
    // zero or below, so those volumes give the floor of -80.
    struct Case {
        float volume;
        float decibels;
    } cases[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.0f, -80.0f}, {-0.2f, -80.0f}};
    for (const Case& c : cases) EXPECT_NEAR(AudioVolumeSetter::ToDecibels(c.volume), c.decibels, 1e-3f) << c.volume;

    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeParameter("Music", 0);
    mixer->ExposeParameter("Pitch", 0);
    GameObject* go = UiObject("Setters");
    auto* volume = go->AddComponent<AudioVolumeSetter>();
    volume->mixer = mixer;
    volume->parameterName = "Music";
    volume->variable = 0.5f;
    auto* parameter = go->AddComponent<AudioParameterSetter>();
    parameter->mixer = mixer;
    parameter->parameterName = "Pitch";
    parameter->curve = AnimationCurve::Linear(0, 7, 1, 9);
    parameter->variable = 3.0f;
    // Equal limits leave no range to divide by. The position then counts as 0, even though the
    // variable lies above both limits.
    parameter->min = 2.0f;
    parameter->max = 2.0f;
    auto* fillSetter = go->AddComponent<ImageFillSetter>();
    fillSetter->image = go->AddComponent<Image>();
    fillSetter->variable = 3.0f;
    fillSetter->min = 2.0f;
    fillSetter->max = 2.0f;
    engine.Step(0.1f);
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("Music", value));
    EXPECT_NEAR(value, -6.0206f, 1e-3f);
    ASSERT_TRUE(mixer->GetFloat("Pitch", value));
    EXPECT_FLOAT_EQ(value, 7.0f);  // curve(0) when the range is empty
    EXPECT_FLOAT_EQ(fillSetter->image->fillAmount(), 0.0f);

    // The variable 3 now lies halfway from 2 to 4, and the curve from 7 to 9 gives 8. For the
    // image it lies a quarter of the way from 2 to 6, so the fill is 0.25.
    parameter->max = 4.0f;
    fillSetter->max = 6.0f;
    engine.Step(0.1f);
    ASSERT_TRUE(mixer->GetFloat("Pitch", value));
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_FLOAT_EQ(fillSetter->image->fillAmount(), 0.25f);
}

TEST_F(WidgetTest, AnimatedButtonSinksPerEnterAndComesBackOnLeave) {
    GameObject* go = UiObject("Buy");
    static_cast<RectTransform*>(go->transform())->SetAnchoredPosition({5, 100});
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    auto* animated = go->AddComponent<AnimatedButton>();
    PointerEventData data;
    animated->OnPointerEnter(data);
    // Each enter lowers the button by 10, so two take it from 100 to 80. A single exit brings back
    // the full height, whatever the number of enters.
    animated->OnPointerEnter(data);
    auto* rect = static_cast<RectTransform*>(go->transform());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 80.0f);
    animated->OnPointerExit(data);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 100.0f);
    auto enabledLook = std::make_shared<Material>("enabled");
    auto disabledLook = std::make_shared<Material>("disabled");
    animated->enabledMaterial = enabledLook;
    animated->disabledMaterial = disabledLook;
    // Disabling swaps the image's material, makes the Button non-interactable and stops a pointer
    // enter from sinking it.
    animated->SetIsEnabled(false);
    animated->OnPointerEnter(data);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 100.0f);
    EXPECT_FALSE(go->GetComponent<Button>()->interactable());
    EXPECT_EQ(go->GetComponent<Image>()->material(), disabledLook);
    animated->SetIsEnabled(true);
    EXPECT_EQ(go->GetComponent<Image>()->material(), enabledLook);
}

TEST_F(WidgetTest, SwitchToggleAnimatesOnlyARealChangeOnRealTime) {
    SwitchToggle* sw = nullptr;
    RectTransform* knob = nullptr;
    Image* background = nullptr;
    Toggle* toggle = nullptr;
    {
        // The scope delays waking until the knob's position, the colours and the references are in
        // place.
        Engine::BuildBatch batch(engine);
        GameObject* root = UiObject("Switch");
        toggle = root->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(false);
        GameObject* back = UiObject("Background", root->transform());
        background = back->AddComponent<Image>();
        background->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
        GameObject* handle = UiObject("Knob", back->transform());
        handle->AddComponent<Image>();
        knob = static_cast<RectTransform*>(handle->transform());
        knob->SetAnchoredPosition({-40, 0});
        sw = root->AddComponent<SwitchToggle>();
        sw->uiHandleRectTransform = knob;
        sw->backgroundActiveColor = Color(0, 1, 0, 1);
    }
    // The toggle is already off, so no tween may start and the knob stays at -40.
    sw->SetIsOn(false);
    engine.Run(5, 0.1f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -40.0f);
    EXPECT_EQ(Tweens::PlayingCount(), 0);

    // Stopping game time shows that the animation runs on real time. The knob still goes from -40
    // to its mirrored place at 40, and the background takes the active colour.
    Time::SetTimeScale(0.0f);
    sw->SetIsOn(true);
    EXPECT_TRUE(sw->IsOn());
    engine.Run(7, 0.1f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(background->color().g, 1.0f);
}

TEST_F(WidgetTest, LoadingBarKeepsTheNewestValue) {
    GameObject* go = UiObject("Bar");
    LoadingBar* bar = nullptr;
    Image* fill = nullptr;
    {
        Engine::BuildBatch batch(engine);
        fill = UiObject("Fill", go->transform())->AddComponent<Image>();
        bar = go->AddComponent<LoadingBar>();
        bar->fillImage = fill;
    }
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    bar->ChangeProgressBar(1.0f, 1.0f);
    engine.Run(2, 0.1f);
    // Replaces a one-second change after 0.2 s. The twelve frames that follow run past the time
    // the first change would have ended, so if it were still alive it would pull the fill to 1.
    bar->ChangeProgressBar(0.3f, 0.0f);
    engine.Run(12, 0.1f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    bar->ChangeProgressBar(0.8f, 0.5f);
    engine.Run(6, 0.1f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.8f);
}

TEST_F(WidgetTest, ButtonChangerAndScrollbarController) {
    GameObject* go = UiObject("Ticket");
    auto* changer = go->AddComponent<ButtonChanger>();
    auto* a = UiObject("A", go->transform())->AddComponent<Image>();
    auto* b = UiObject("B", go->transform())->AddComponent<Image>();
    b->SetSprite(Sprite("keep"));
    changer->images = {a, b};
    // The group has one sprite for two images, so the second image has no counterpart and keeps
    // its own.
    changer->buttonGroups = {SpriteGroup{{Sprite("gold")}}};
    changer->SetImageIndex(0);
    EXPECT_EQ(a->sprite().name, "gold");
    EXPECT_EQ(b->sprite().name, "keep");

    GameObject* area = UiObject("ScrollArea");
    auto* scroll = area->AddComponent<ScrollRect>();
    GameObject* barObject = UiObject("Bar", area->transform());
    auto* barImage = barObject->AddComponent<Image>();
    auto* handleImage =
        UiObject("Handle", UiObject("Sliding", barObject->transform())->transform())->AddComponent<Image>();
    auto* bar = barObject->AddComponent<Scrollbar>();
    scroll->SetVerticalScrollbar(bar);
    // The controller gets no reference and sits outside the scroll area, so it has to find the
    // scrollbar by itself.
    UiObject("Controller")->AddComponent<ScrollbarController>();
    engine.Step(0.1f);
    // At size 1 there is nothing to scroll, so the images of the bar and its nested handle are
    // both switched off. A smaller size switches them on again.
    bar->SetSize(1.0f);
    engine.Step(0.1f);
    EXPECT_FALSE(barImage->enabled());
    EXPECT_FALSE(handleImage->enabled());
    bar->SetSize(0.5f);
    engine.Step(0.1f);
    EXPECT_TRUE(barImage->enabled());
    EXPECT_TRUE(handleImage->enabled());
}

// The blade has no dealer of its own, so the damage comes from its parent, the sword. HP goes from
// 15 to 5; the rock has no dealer above it, so it changes nothing and raises no event.
TEST_F(WidgetTest, UnitHealthTakesDamageFromADealerAbove) {
    auto* health = GameObject::Create("Unit")->AddComponent<UnitHealth>();
    health->resetHP = true;
    health->startingHP = 15;
    engine.Step(0.1f);
    GameObject* sword = GameObject::Create("Sword");
    sword->AddComponent<DamageDealer>()->damageAmount = 10;
    GameObject* blade = GameObject::Create("Blade", sword->transform());
    int damage = 0, deaths = 0;
    health->damageEvent.Attach([&] { ++damage; });
    health->deathEvent.Attach([&] { ++deaths; });
    health->TakeHitFrom(blade);
    health->TakeHitFrom(GameObject::Create("Rock"));
    EXPECT_EQ(health->HP, 5.0f);
    health->TakeHitFrom(blade);
    health->TakeHitFrom(blade);
    EXPECT_EQ(damage, 3);
    // The second blade hit takes HP below zero and the third lands on a unit already there. Both
    // raise deathEvent as well as damageEvent.
    EXPECT_EQ(deaths, 2);
}

}  // namespace
