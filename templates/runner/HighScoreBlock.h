#pragma once
// One block of the high-score platform: its two boxes wear its colour and read its score.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/FeedbackSequence.h"

namespace Game::Scripts::Runner {

class HighScoreBlock : public engine::Behaviour {
public:
    static constexpr const char* kColor = "_Color";

    std::string scoreSuffix = "x";
    int score = 0;
    engine::Color color = engine::Color::white;
    engine::Ref<engine::GameObject> leftBox;
    engine::Ref<engine::GameObject> rightBox;
    engine::Ref<engine::FeedbackList> feedbacks;

    void Start() override;
    void OnTriggerEnter(engine::Collider&) override {}

    void Set(int newScore, engine::Color newColor);
    // "{score}{suffix}" under each box, as 5x.
    void SetScore();
    std::string ScoreText() const;

private:
    void Paint(engine::GameObject* box) const;
    void Write(engine::GameObject* box, const std::string& text) const;
};

}  // namespace Game::Scripts::Runner
