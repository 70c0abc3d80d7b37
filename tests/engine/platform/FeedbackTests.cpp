/*
 * Checks the records kept by the haptics service and by feedback sequences, which stand in for
 * real vibration and effects. Haptic calls are stored as they would be played, after range checks.
 * Sequences hold steps that can be switched on or off, and each play is recorded in the platform's
 * feedback kit with the steps active at that moment. Position steps also move a rectangle over the
 * following frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/FeedbackKit.h"
#include "engine/platform/FeedbackSequence.h"
#include "engine/platform/HapticsService.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

using FeedbackTest = PlatformTest;

TEST_F(FeedbackTest, HapticPresetsByNumberAndPulsesAreRecordedWhileEnabled) {
    HapticsService& haptics = platform.haptics();
    for (int number = 0; number <= 8; ++number) EXPECT_TRUE(haptics.PlayPreset(number));
    EXPECT_FALSE(haptics.PlayPreset(9));
    EXPECT_FALSE(haptics.PlayPreset(-1));
    EXPECT_EQ(log.Count("numbered 0 to 8", LogLevel::Warning), 2);
    haptics.PlayEmphasis(0.25f, 0.25f);
    // Out-of-range values are clamped to 0 to 1 rather than refused: 2.0 is recorded as 1.0 and
    // -1.0 as 0.0.
    haptics.PlayEmphasis(2.0f, -1.0f);
    haptics.SetHapticsEnabled(false);
    haptics.PlayPreset(HapticPreset::Success);
    haptics.PlayEmphasis(0.5f, 0.5f);

    const auto& played = haptics.played();
    // Nine presets and two emphasis pulses make eleven. The two bad numbers and the two calls made
    // while disabled leave no record.
    ASSERT_EQ(played.size(), 11u);
    EXPECT_EQ(played[1].preset, HapticPreset::Success);
    EXPECT_EQ(played[8].preset, HapticPreset::SoftImpact);
    EXPECT_EQ(played[9].kind, HapticPlay::Kind::Emphasis);
    EXPECT_FLOAT_EQ(played[9].amplitude, 0.25f);
    EXPECT_FLOAT_EQ(played[10].amplitude, 1.0f);
    EXPECT_FLOAT_EQ(played[10].frequency, 0.0f);
}

TEST_F(FeedbackTest, PlayRecordsOnlyTheActiveStepsInOrder) {
    auto* player = GameObject::Create("unlock feedback")->AddComponent<FeedbackPlayer>();
    player->AddStep(FeedbackStepKind::Visual, "scale punch");
    player->AddStep(FeedbackStepKind::Sound, "pop");
    player->AddStep(FeedbackStepKind::Haptic, "light");
    player->AddStep(FeedbackStepKind::Sound, "chime");
    player->SetStepsActive(FeedbackStepKind::Sound, false);
    player->Play();
    // Index 3 is "chime". Only that step is switched back on, so "pop" stays out of the second
    // play.
    player->steps[3].active = true;
    Frame();
    player->Play();
    auto* list = GameObject::Create("high score")->AddComponent<FeedbackList>();
    // The last argument adds the step switched off. The list is still recorded as played, with no
    // steps.
    list->AddStep(FeedbackStepKind::Haptic, "heavy", false);
    list->Play();

    const auto& plays = platform.feedbackKit().plays();
    ASSERT_EQ(plays.size(), 3u);
    auto labels = [](const FeedbackPlay& play) {
        std::vector<std::string> out;
        for (const auto& step : play.steps) out.push_back(step.label);
        return out;
    };
    EXPECT_EQ(plays[0].sequence, "unlock feedback");
    EXPECT_EQ(plays[0].kind, FeedbackSequenceKind::Player);
    EXPECT_EQ(labels(plays[0]), (std::vector<std::string>{"scale punch", "light"}));
    EXPECT_EQ(labels(plays[1]), (std::vector<std::string>{"scale punch", "light", "chime"}));
    EXPECT_EQ(plays[1].frame, 1);
    EXPECT_EQ(plays[2].kind, FeedbackSequenceKind::List);
    EXPECT_TRUE(plays[2].steps.empty());
}

TEST_F(FeedbackTest, ReversingPlaysSlideThePositionStepBackAndForth) {
    auto* rect = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("content")->transform());
    rect->SetAnchoredPosition({300.0f, 5.0f});
    auto* slide = GameObject::Create("slide")->AddComponent<FeedbackPlayer>();
    // Slides x between 0 at rest and 300 at the destination in a quarter of a second. The
    // rectangle starts at the destination.
    slide->AddPositionStep("slide", {rect, 0.0f, 300.0f, 0.25f, Ease::Linear});

    slide->PlayInReverse();  // destination to rest
    Frame(8);
    // Reading the position partway shows the linear movement: the distance covered is 300 times
    // the share of the duration that has passed.
    EXPECT_NEAR(rect->anchoredPosition().x, 300.0f - 300.0f * 8 * kFrame / 0.25f, 0.01f);
    // Each reversing play turns the direction round, even when the last one had not finished. The
    // three calls therefore head for 0, 300 and 0.
    slide->PlayInReverse();  // cut short: back out from where it is
    Frame(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 300.0f);
    slide->PlayInReverse();
    Frame(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
    // The step drives x alone, so y keeps its starting value.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 5.0f);
    slide->steps[0].active = false;
    slide->Play();  // forwards, but switched off
    Frame(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
    // Three reversing plays and one forward play. The forward one is recorded although its only
    // step was off and nothing moved.
    EXPECT_EQ(platform.feedbackKit().plays().size(), 4u);
}

}  // namespace
