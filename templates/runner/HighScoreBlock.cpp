#include "templates/runner/HighScoreBlock.h"

#include "engine/core/rendering/Renderer.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts::Runner {

void HighScoreBlock::Start() {
    Paint(leftBox.Get());
    Paint(rightBox.Get());
}

void HighScoreBlock::Set(int newScore, engine::Color newColor) {
    score = newScore;
    color = newColor;
    SetScore();
    Paint(leftBox.Get());
    Paint(rightBox.Get());
}

std::string HighScoreBlock::ScoreText() const { return std::to_string(score) + scoreSuffix; }

void HighScoreBlock::SetScore() {
    const std::string text = ScoreText();
    Write(leftBox.Get(), text);
    Write(rightBox.Get(), text);
}

// The box's own material takes the colour; the drawn colour follows its hue, and the box stays
// opaque as its shader is (the preset colours carry almost no alpha).
void HighScoreBlock::Paint(engine::GameObject* box) const {
    engine::Renderer* renderer = box ? box->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    if (engine::Material* material = renderer->materialAt(0)) material->SetColor(kColor, color);
    renderer->color = engine::Color(color.r, color.g, color.b, renderer->color.a);
}

void HighScoreBlock::Write(engine::GameObject* box, const std::string& text) const {
    if (!box) return;
    if (auto* label = box->GetComponentInChildren<engine::TextMeshProUGUI>(true)) label->SetText(text);
}

}  // namespace Game::Scripts::Runner
