/*
 * Follows the player's change of model through its two animated forms and the row of particles
 * that goes with them. The spin form advances on animation clip events, which the test fires by
 * hand, while the VIP form and the particles run on time and are sampled frame by frame. Calls to
 * the surrounding fakes are read from a journal of text lines, which the fixture clears after its
 * set-up step.
 */
#include <algorithm>
#include <cmath>

#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

class SwapTest : public CharacterTest {
protected:
    Player player;
    ModelChangeController* controller = nullptr;

    SwapTest() {
        MakeWallet();
        MakeGameManager();
        player = MakePlayer();
        MakePlayerRefs(player, {{GameAreaLevel::Pizza, {0, 0, 0}}});
        controller = MakeController(player);
        Step();
        // Lines written during set-up would otherwise be counted by the tests.
        journal.clear();
    }
    // Counts whole lines that match exactly; part of a line does not count.
    int Lines(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
};

TEST_F(SwapTest, TheSpinSwapRunsOnItsClipEvents) {
    engine::Animator* chef = controller->chefSwapAnimator.Get();
    engine::Animator* other = controller->otherSwapAnimator.Get();
    // Both transforms are lifted by hand so that their return to zero can be seen.
    player.brain->parentTransform->SetLocalPosition({0, 1.13f, 0});
    player.brain->otherTransform->SetLocalPosition({0, 0.5f, 0});
    player.brain->SetModelWithAnimation(ModelType::Witch, true);
    EXPECT_EQ(Lines("button not usable"), 1);
    EXPECT_TRUE(chef->enabled());
    EXPECT_TRUE(chef->IsTriggerSet("Anim"));
    EXPECT_TRUE(controller->showPopup());
    EXPECT_EQ(player.brain->currentModel, ModelType::Chef);

    // The first spin's end is where the model changes and the second animator takes over from the
    // first.
    chef->FireEvent("OnSpinAnimationEnded");
    EXPECT_EQ(player.brain->currentModel, ModelType::Witch);
    EXPECT_FALSE(chef->enabled());
    EXPECT_TRUE(other->enabled());
    EXPECT_TRUE(other->IsTriggerSet("Anim2"));

    other->FireEvent("OnParticlePlay");
    other->FireEvent("OnFinalSpinAnimationEnded");
    EXPECT_FALSE(chef->enabled());
    EXPECT_FALSE(other->enabled());
    EXPECT_FALSE(controller->showPopup());
    EXPECT_EQ(Lines("animation ended"), 1);
    EXPECT_TRUE(modelSelect->interactable);
    // The lifted transforms come down at the end of the frame.
    EXPECT_FLOAT_EQ(player.brain->parentTransform->localPosition().y, 1.13f);
    Step();
    EXPECT_EQ(player.brain->parentTransform->localPosition(), engine::Vector3::zero);
    EXPECT_EQ(player.brain->otherTransform->localPosition(), engine::Vector3::zero);
}

TEST_F(SwapTest, TheVipSwapChangesAtTwoSecondsAndEndsAtFourAndAHalf) {
    // Steps of a sixtieth of a second; the tolerance of one and a half frames below is 0.025 s.
    const float frame = 1.0f / 60.0f;
    float changedAt = -1.0f, endedAt = -1.0f, t = 0.0f;
    float previousY = 0.0f, turned = 0.0f;
    player.brain->SetModelWithAnimation(ModelType::Woman, false);
    EXPECT_EQ(Lines("button not usable"), 1);
    EXPECT_EQ(rewards->disabledVehicles, 1);
    // Six seconds run past the expected end at 4.5, so turning that went on too long would show in
    // the sum.
    for (int i = 0; i < 6 * 60; ++i) {
        engine.Step(frame);
        t += frame;
        if (changedAt < 0 && player.brain->currentModel == ModelType::Woman) changedAt = t;
        if (endedAt < 0 && Lines("animation ended") > 0) endedAt = t;
        float y = controller->playerFolder->localEulerAngles().y;
        float d = y - previousY;
        // The angle wraps at 360, so a step from 350 to 10 reads as -340 and is corrected to 20.
        // This holds while the folder turns less than 180 degrees a frame.
        if (d < -180.0f) d += 360.0f;
        turned += d;
        previousY = y;
    }
    EXPECT_NEAR(changedAt, 2.0f, 1.5f * frame);
    EXPECT_NEAR(endedAt, 4.5f, 1.5f * frame);
    // Five full turns.
    EXPECT_NEAR(turned, 1800.0f, 1.0f);
    EXPECT_EQ(controller->characterSkinnedMeshRenderer->color, engine::Color::white);
    EXPECT_EQ(controller->vipSkinnedMeshRenderer->color, engine::Color::white);
    EXPECT_TRUE(controller->particleController->fx->isPlaying());
}

TEST_F(SwapTest, TheParticleRowPlaysInTurnAndHides) {
    ParticleController* row = controller->particleController.Get();
    row->OnParticlePlay();
    for (const auto& ps : row->particles) EXPECT_TRUE(ps->gameObject()->activeSelf());
    std::vector<float> playedAt(4, -1.0f);
    float hiddenAt = -1.0f;
    // 80 steps are 1.6 s, enough to pass the hiding at 1.45 s.
    for (int i = 1; i <= 80; ++i) {
        Step();
        // Worked out from the step number, so rounding errors do not add up.
        const float t = kFixed * static_cast<float>(i);
        for (size_t k = 0; k < 4; ++k)
            if (playedAt[k] < 0 && row->particles[k]->isPlaying()) playedAt[k] = t;
        if (hiddenAt < 0 && !row->particles[0]->gameObject()->activeSelf()) hiddenAt = t;
    }
    // The four systems are due at 0.25, 0.5, 0.75 and 1 s, each within one step.
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(playedAt[k], 0.25f * static_cast<float>(k + 1), kFixed) << k;
    EXPECT_NEAR(hiddenAt, 1.45f, kFixed);
    for (const auto& ps : row->particles) EXPECT_FALSE(ps->gameObject()->activeSelf());
}

}  // namespace
}  // namespace character_testing
