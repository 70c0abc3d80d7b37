#pragma once
// The platform of score blocks at the end of a runner level: it points its camera at the player
// and tells how far and how fast to go for a score.
#include <memory>
#include <utility>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "templates/runner/HighScoreBlock.h"

namespace Game::Scripts::Runner {

class HighScorePlatform : public engine::Behaviour {
public:
    static constexpr const char* kFollowerCamTag = "FollowerCam";
    static constexpr int kPriorityWithoutFollowerCam = 11;

    std::shared_ptr<engine::Prefab> blockTemplate;
    engine::Ref<engine::Transform> blockParent;
    engine::Ref<engine::VirtualCamera> virtualCam;
    int minScore = 1;
    int maxScore = 10;
    float speedFactor = 1.0f;
    engine::Vector3 blockOffset;
    bool generate = false;
    std::vector<engine::Ref<HighScoreBlock>> blocks;
    std::vector<engine::Color> colors = PresetColors();

    // The 42 preset colours: a hue ramp from red-orange round to red-orange, alpha byte 1.
    static std::vector<engine::Color> PresetColors();

    void Start() override { generate = false; }

    void StartAction(engine::Transform* target, int score);
    // The block for the score (null when none has it) and the speed to reach it from `from`.
    std::pair<HighScoreBlock*, float> CalculateDestinationExact(const engine::Transform& from, int score);
    // minScore, read as 1 below 1 (logged once).
    int MinScore();

private:
    bool _warnedMinScore = false;
};

}  // namespace Game::Scripts::Runner
