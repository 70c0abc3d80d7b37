/*
 * Builds a ramp of block colours, aims the virtual camera at a target and picks the block for a
 * score. The pick rounds the score to a multiple of MinScore, clamps it and searches the blocks;
 * the distance to the block found then sets the speed. MinScore keeps the step at 1 or more for
 * both the rounding and the division.
 */
#include "templates/runner/HighScorePlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "framework/core/extensions/NumberExtensions.h"

namespace Game::Scripts::Runner {

std::vector<engine::Color> HighScorePlatform::PresetColors() {
    constexpr int kCount = 42;
    constexpr float kStartHue = 15.0f;  // red-orange
    std::vector<engine::Color> out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        // The hues lie 360 / 42, about 8.57 degrees, apart; dividing by 60 gives a colour sector
        // from 0 to below 6. Entry 0 is 15 / 60 = 0.25, in sector 0.
        const float hue = std::fmod(kStartHue + 360.0f * static_cast<float>(i) / kCount, 360.0f) / 60.0f;
        // The channel that is neither full nor zero: a hue of 0.25 gives 1 - 0.75 = 0.25, and 1.25
        // gives 1 - 0.25 = 0.75.
        const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
        float r = 0, g = 0, b = 0;
        switch (static_cast<int>(hue)) {
            case 0:
                r = 1;
                g = x;
                break;
            case 1:
                r = x;
                g = 1;
                break;
            case 2:
                g = 1;
                b = x;
                break;
            case 3:
                g = x;
                b = 1;
                break;
            case 4:
                r = x;
                b = 1;
                break;
            default:
                r = 1;
                b = x;
                break;
        }
        // Snaps a channel to a whole 255th: 0.25 is 63.75, which rounds to 64 / 255.
        auto byte = [](float v) { return std::round(v * 255.0f) / 255.0f; };
        out.emplace_back(byte(r), byte(g), byte(b), 1.0f / 255.0f);
    }
    return out;
}

void HighScorePlatform::StartAction(engine::Transform* target, int) {
    engine::VirtualCamera* camera = virtualCam.Get();
    if (!camera) {
        engine::Log::Error("HighScorePlatform.StartAction: no virtual camera is set; set virtualCam. Nothing changed.");
        return;
    }
    camera->follow = target;
    camera->lookAt = target;
    engine::GameObject* followerCam = engine::GameObject::FindWithTag(kFollowerCamTag);
    engine::VirtualCamera* other = followerCam ? followerCam->GetComponent<engine::VirtualCamera>() : nullptr;
    // One more than the follower camera's priority ranks this camera above it; the constant serves
    // when the tagged object or its camera is missing.
    camera->priority = other ? other->priority + 1 : kPriorityWithoutFollowerCam;
}

int HighScorePlatform::MinScore() {
    // The field itself is never corrected, so code that needs a valid step must call MinScore.
    if (minScore >= 1) return minScore;
    if (!_warnedMinScore)
        engine::Log::Error(
            engine::StrCat("HighScorePlatform: minScore is ", minScore, "; it must be at least 1. Reading it as 1."));
    _warnedMinScore = true;
    return 1;
}

std::pair<HighScoreBlock*, float> HighScorePlatform::CalculateDestinationExact(const engine::Transform& from,
                                                                               int score) {
    const int step = MinScore();
    const int rounded = static_cast<int>(ZorvStudio::NumberExtensions::RoundToNearest(score, step));
    // std::clamp needs a lower bound no greater than the upper, which std::max ensures: a step of
    // 5 with maxScore 3 clamps to 5.
    const int clamped = std::clamp(rounded, step, std::max(step, maxScore));
    HighScoreBlock* block = nullptr;
    for (const auto& ref : blocks) {
        HighScoreBlock* candidate = ref.Get();
        // Only an exact score matches, and the first of several equal blocks wins.
        if (candidate && candidate->score == clamped) {
            block = candidate;
            break;
        }
    }
    // With no matching block the clamped score stands in for the distance, so a speed is still
    // returned beside the null block.
    const float distance = block ? engine::Vector3::Distance(from.position(), block->transform()->position())
                                 : static_cast<float>(clamped);
    // The speed is capped at twice the step: with step 1 and speedFactor 1, a distance of 30 gives
    // 30, cut to 2.
    const float speed =
        engine::Mathf::Clamp(speedFactor * distance / static_cast<float>(step), 0.0f, 2.0f * static_cast<float>(step));
    return {block, speed};
}

}  // namespace Game::Scripts::Runner
