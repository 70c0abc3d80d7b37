#pragma once
// Small builders of interface objects for the content's screens: rectangles anchored in fractions
// of their parent, boxes, labels and buttons, all on the interface layer.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace engine {
class Transform;
}

namespace Game::Content::Ui {

constexpr int kUiLayer = 5;

// A screen-overlay canvas filling the screen, drawn above lower orders; a root object unless a parent is given.
engine::RectTransform* OverlayCanvas(const std::string& name, int order, engine::Transform* parent = nullptr);
// A child rectangle spanning [min, max] of its parent.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 min,
                            engine::Vector2 max);
// The same, drawn in one colour.
engine::Image* Box(const std::string& name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                   engine::Color color);
// A centred text filling [min, max].
engine::TextMeshProUGUI* Label(const std::string& name, engine::Transform* parent, engine::Vector2 min,
                               engine::Vector2 max, const std::string& text, float fontSize,
                               engine::Color color = engine::Color::white);
// A coloured box that takes taps, with a label when `text` is given.
engine::Button* TapBox(const std::string& name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                       engine::Color color, const std::string& text = "", float fontSize = 40.0f);

}  // namespace Game::Content::Ui
