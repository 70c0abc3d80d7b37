/*
 * Builds plain interface objects, each on its own game object that hangs from the given parent.
 * Everything goes through Rect, which makes the object and anchors it; the other builders add a
 * component to it and return what the caller needs next. TapBox stacks on Box and Label in turn,
 * so a change to Rect reaches every screen built from these pieces.
 */
#include "content/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Game::Content::Ui {

engine::RectTransform* OverlayCanvas(const std::string& name, int order, engine::Transform* parent) {
    engine::RectTransform* rect = Rect(name, parent, engine::Vector2::zero, engine::Vector2::one);
    rect->gameObject()->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return rect;
}

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 min,
                            engine::Vector2 max) {
    // CreateWith gives the object a RectTransform as its transform, which is what makes the
    // static_cast below valid.
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetLayer(kUiLayer);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // With no size delta the rectangle is exactly its anchor span: min {0.42, 0.15} and max {0.72,
    // 0.85} cover 30% of the parent's width and 70% of its height.
    rect->SetSizeDelta(engine::Vector2::zero);
    return rect;
}

engine::Image* Box(const std::string& name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                   engine::Color color) {
    auto* image = Rect(name, parent, min, max)->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::TextMeshProUGUI* Label(const std::string& name, engine::Transform* parent, engine::Vector2 min,
                               engine::Vector2 max, const std::string& text, float fontSize, engine::Color color) {
    auto* label = Rect(name, parent, min, max)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAlignmentOptions::Center);
    return label;
}

engine::Button* TapBox(const std::string& name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                       engine::Color color, const std::string& text, float fontSize) {
    engine::Image* box = Box(name, parent, min, max, color);
    auto* button = box->gameObject()->AddComponent<engine::Button>();
    // The label is a child of the box and fills it, so it moves and hides with the button. Empty
    // text makes no label object at all.
    if (!text.empty())
        Label(name + "Label", box->transform(), engine::Vector2::zero, engine::Vector2::one, text, fontSize);
    return button;
}

}  // namespace Game::Content::Ui
