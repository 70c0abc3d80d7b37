/*
 * Checks a countdown component and the sliding badge that displays it. Tests start the timer,
 * advance the engine in steps that are mostly one second long, and compare the raised events, the
 * remaining time, the total and the fill. The badge hands its fill image and start requests to the
 * element and reacts when the element finishes, so its tests look at both objects together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

struct TimerTest : ::testing::Test {
    std::vector<std::string> journal;
    Engine engine;
    TimerElement* element = nullptr;
    void SetUp() override {
        // Raised so that steps of a full second are not clamped, which would make the countdown
        // lag behind the seconds the tests count.
        Time::SetMaximumDeltaTime(1.0f);
        element = GameObject::Create("Timer")->AddComponent<TimerElement>();
        // The cast drops the fraction toward zero, so a countdown of -0.5 is logged as 0 and -1 as
        // -1.
        element->myOnTimerUpdate.Attach([this] { journal.push_back(std::to_string(int(element->countdown()))); });
        element->myOnTimerFinished.Attach([this] { journal.push_back("finished"); });
    }
    void Seconds(int n) { engine.Run(n, 1.0f); }
};

TEST_F(TimerTest, CountsDownPastZeroThenFinishesOnce) {
    element->StartTimer(3);
    Seconds(6);
    // Reaching 0 does not end the timer; dropping below it does. From 3 the fourth step gives -1
    // and finishes, the countdown is put back to 0, and the remaining steps add nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"2", "1", "0", "-1", "finished"}));
    EXPECT_EQ(element->countdown(), 0.0f);
    EXPECT_FALSE(element->enabled());
    EXPECT_EQ(element->GetCountdownAsTimeFormat(), "00:00");
}

TEST_F(TimerTest, NeverStartedElementRaisesNothing) {
    Seconds(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimerTest, PausedElementKeepsItsCountdownAndARestartStaysPaused) {
    element->StartTimer(10);
    Seconds(2);
    element->SetTimerActivity(false);
    journal.clear();
    Seconds(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(element->countdown(), 8.0f);
    // Pausing does not clear this flag: it tells that a timer is under way, not that it is
    // ticking.
    EXPECT_TRUE(element->GetTimerData().isEnabled);
    // A new start replaces the countdown of 8 with 5 but does not lift the pause, so it ticks
    // again only after SetTimerActivity(true).
    element->StartTimer(5);
    Seconds(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(element->countdown(), 5.0f);
    element->SetTimerActivity(true);
    Seconds(1);
    EXPECT_EQ(element->countdown(), 4.0f);
}

TEST_F(TimerTest, AddTimerGrowsCountdownAndTotal) {
    auto* fill = GameObject::CreateWith<RectTransform>("Fill")->AddComponent<Image>();
    element->SetFillImage(fill);
    element->StartTimer(30);
    Seconds(10);
    // 30 - 10 + 10 leaves 30 to run, while the total grows to 40, so the fill is 30 / 40 = 0.75.
    // It is refreshed in the call, without waiting for a frame.
    element->AddTimer(10);
    EXPECT_EQ(element->GetCountdownAsTimeFormat(), "00:30");
    EXPECT_EQ(element->total(), 40.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    TimerData data = element->GetTimerData();
    EXPECT_TRUE(data.isEnabled);
    // The reported duration is not the grown total of 40.
    EXPECT_EQ(data.duration, 30.0f);
}

TEST_F(TimerTest, StopRaisesNoFinishedAndARestartFromFinishedIsLost) {
    element->StartTimer(5);
    Seconds(1);
    element->StopTimer();
    Seconds(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "finished"), 0);
    EXPECT_FALSE(element->enabled());

    // The timer resets its countdown and switches itself off after raising the event, so a start
    // made inside the handler is overwritten. Code that wants to chain timers has to start the
    // next one later.
    element->myOnTimerFinished.Attach([this] { element->StartTimer(10); });
    element->StartTimer(0.5f);
    Seconds(3);
    EXPECT_FALSE(element->enabled());
    EXPECT_EQ(element->countdown(), 0.0f);
}

// A timer started before the element's own creation step (its object inactive, or from another
// component's creation in the same build) must not be switched off by that step.
TEST_F(TimerTest, AStartBeforeTheCreationStepCountsOnceTheObjectIsActive) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* late = hidden->AddComponent<TimerElement>();
    int finished = 0;
    late->myOnTimerFinished.Attach([&] { ++finished; });
    late->StartTimer(2);
    Seconds(3);
    EXPECT_EQ(finished, 0);  // an inactive object does not count
    // Activation brings the creation step, which must keep the element enabled because a start is
    // already pending. The countdown then runs from its full 2 s.
    hidden->SetActive(true);
    EXPECT_TRUE(late->enabled());
    Seconds(3);
    EXPECT_EQ(finished, 1);

    TimerElement* built = nullptr;
    {
        Engine::BuildBatch batch(engine);
        built = GameObject::Create("Built")->AddComponent<TimerElement>();
        // Here the start comes before the creation step because the batch is still open.
        built->StartTimer(5);
    }
    EXPECT_TRUE(built->enabled());
    Seconds(2);
    EXPECT_EQ(built->countdown(), 3.0f);
}

TEST(TimerFormat, MinutesAndSeconds) {
    struct Case {
        float seconds;
        // The seconds are cut, not rounded, so 59.99 stays at 00:59. Minutes run on past 59
        // without hours, and negative values show as 00:00, which covers the step where a timer
        // passes below zero.
        const char* text;
    } cases[] = {{75.4f, "01:15"}, {600, "10:00"}, {6000, "100:00"}, {0, "00:00"}, {59.99f, "00:59"}, {-0.5f, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(TimerElement::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(TimerFormat, FillIsEmptyWithoutATotal) {
    Engine engine;
    auto* element = GameObject::Create("Timer")->AddComponent<TimerElement>();
    auto* fill = GameObject::CreateWith<RectTransform>("Fill")->AddComponent<Image>();
    element->SetFillImage(fill);
    // A total of 0 would make the fill 0 / 0, so the element has to give an empty fill instead.
    element->StartTimer(0);
    EXPECT_EQ(element->GetCountdownAsTimeFormat(), "00:00");
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(element->GetCountdown(), "0");
}

struct TimerUITest : ::testing::Test {
    Engine engine;
    TimerUI* ui = nullptr;
    TimerElement* element = nullptr;
    Image* fill = nullptr;
    RectTransform* content = nullptr;
    TextMeshProUGUI* text = nullptr;
    // This place is never passed to the badge, which gets just its hiding place; it has to take
    // the shown one from where the content stands.
    const Vector2 shown{0, 0};
    const Vector2 hidden{-300, 0};
    void SetUp() override {
        Time::SetMaximumDeltaTime(1.0f);
        // All references must be set before the creation steps of the element and the badge, so
        // both are wired inside one batch.
        Engine::BuildBatch batch(engine);
        GameObject* root = GameObject::CreateWith<RectTransform>("Badge");
        content = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Content", root->transform())->transform());
        fill = content->gameObject()->AddComponent<Image>();
        text = GameObject::CreateWith<RectTransform>("Text", content)->AddComponent<TextMeshProUGUI>();
        element = root->AddComponent<TimerElement>();
        ui = root->AddComponent<TimerUI>();
        ui->content = content;
        ui->timerElement = element;
        ui->fillImage = fill;
        ui->timeText = text;
        ui->hidePosition = hidden;
    }
};

TEST_F(TimerUITest, FreshStartSlidesInOnTheScaledClock) {
    engine.Step(0.1f);  // start step: parked at the hidden place
    EXPECT_EQ(content->anchoredPosition().x, hidden.x);
    ui->StartTimer(30, true);
    EXPECT_EQ(ui->state, TimerUI::State::Visible);
    EXPECT_EQ(element->countdown(), 30.0f);
    EXPECT_EQ(element->total(), 30.0f);
    // The slide follows scaled time, unlike the popup animations, so a paused game must leave the
    // badge where it is.
    Time::SetTimeScale(0.0f);
    engine.Run(3, 0.1f);
    EXPECT_EQ(content->anchoredPosition().x, hidden.x);
    Time::SetTimeScale(1.0f);
    engine.Run(2, 0.1f);
    // 0.2 s into a slide of 0.35 s, moving from the hidden x of -300 to 0.
    EXPECT_NEAR(content->anchoredPosition().x, hidden.x * (1 - EaseValue(Ease::InOutBack, 0.2f / 0.35f)), 1.0f);
    engine.Run(2, 0.1f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, shown.x);
    EXPECT_LT(fill->fillAmount(), 1.0f);  // the element drives the badge's fill
    // 0.4 s of scaled time has passed, and 29.6 is cut to 29.
    EXPECT_EQ(text->text(), "00:29");
}

TEST_F(TimerUITest, StartWhileRunningAddsAndDoesNotSlide) {
    engine.Step(0.1f);
    ui->StartTimer(30, true);
    engine.Run(18, 1.0f);
    float before = content->anchoredPosition().x;
    ui->StartTimer(30, false);
    // 30 - 18 = 12 s were left and 30 are added, giving 42; the total becomes 30 + 30 = 60.
    EXPECT_FLOAT_EQ(element->countdown(), 42.0f);
    EXPECT_EQ(element->total(), 60.0f);
    engine.Run(1, 0.01f);
    EXPECT_EQ(content->anchoredPosition().x, before);
}

TEST_F(TimerUITest, RestartFromBeginningReassignsTheFill) {
    engine.Step(0.1f);
    ui->StartTimer(30, true);
    engine.Run(5, 1.0f);
    auto* other = GameObject::CreateWith<RectTransform>("Other")->AddComponent<Image>();
    // Takes the fill away from the badge, so the check at the end passes only if a restart hands
    // the badge's image back to the element.
    element->SetFillImage(other);
    ui->StartTimer(30, true);
    // With true the time starts over; adding would have given 25 + 30 = 55.
    EXPECT_EQ(element->countdown(), 30.0f);
    EXPECT_EQ(element->total(), 30.0f);
    engine.Step(1.0f);
    EXPECT_NEAR(fill->fillAmount(), 29.0f / 30.0f, 1e-4f);
}

TEST_F(TimerUITest, HideWhileInvisibleLeavesTheElementRunningAndTheEndHidesTheBadge) {
    engine.Step(0.1f);
    // Started on the element directly, so the badge is still invisible. Hiding it then must not
    // stop a timer that it did not start.
    element->StartTimer(3);
    ui->Hide();
    EXPECT_TRUE(element->enabled());
    ui->Show();
    // Five steps cover the 3 s countdown, the step below zero and one more for the badge to slide
    // away.
    engine.Run(5, 1.0f);
    EXPECT_EQ(ui->state, TimerUI::State::Invisible);
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_FALSE(element->enabled());
}

}  // namespace
