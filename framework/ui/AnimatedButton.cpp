/*
 * Hooks onto the Button of the same object and shifts it on pointer events. Initialize collects
 * the button, its rest position and its children; OnEnable, Start and SetIsEnabled can all call
 * it, so whichever comes first with a button present does the work. Pointer enter lowers the
 * button, while exit and click put back the stored rest position.
 */
#include "framework/ui/AnimatedButton.h"

#include "engine/core/GameObject.h"

namespace ZorvStudio {

void AnimatedButton::Initialize() {
    if (_isInitialized) return;
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;  // nothing to animate yet; the next call tries again
    // Set only once a button is found. Later calls then return early, so the click handler is not
    // attached twice and the rest position is not read again while the button is sunk.
    _isInitialized = true;
    _button = button;
    // Null when the transform is no RectTransform; the pointer and click handlers then move
    // nothing.
    _buttonRectTransform = dynamic_cast<engine::RectTransform*>(button->transform());
    if (_buttonRectTransform) _initRectPos = _buttonRectTransform->anchoredPosition();
    button->onClick.Attach(this, &AnimatedButton::OnButtonClick);
    _buttonText = button->GetComponentInChildren<engine::TextMeshProUGUI>(true);
    _children.clear();
    for (engine::Transform* child : button->transform()->children()) _children.emplace_back(child->gameObject());
    // Images assigned beforehand are kept; these lookups only fill the gaps.
    if (!buttonImage) buttonImage = button->GetComponent<engine::Image>();
    if (!backgroundImage) backgroundImage = GetComponentInParent<engine::Image>(true);
}

void AnimatedButton::OnEnable() { Initialize(); }
void AnimatedButton::Start() { Initialize(); }

void AnimatedButton::OnDestroy() {
    if (_button) _button->onClick.Detach(this, &AnimatedButton::OnButtonClick);
}

void AnimatedButton::SetIsEnabled(bool value) {
    if (!_button) Initialize();
    _isEnabled = value;
    if (_button) _button->SetInteractable(value);
    const std::shared_ptr<engine::Material>& look = value ? enabledMaterial : disabledMaterial;
    if (buttonImage) buttonImage->SetMaterial(look);
    if (backgroundImage) backgroundImage->SetMaterial(look);
}

void AnimatedButton::SetText(const std::string& text) {
    if (_buttonText) _buttonText->SetText(text);
}

void AnimatedButton::ShowContent(bool show) {
    for (auto& child : _children)
        if (child) child->SetActive(show);
}

void AnimatedButton::OnPointerEnter(engine::PointerEventData&) {
    if (!Interactable() || !_buttonRectTransform) return;
    engine::Vector2 p = _buttonRectTransform->anchoredPosition();
    _buttonRectTransform->SetAnchoredPosition({p.x, p.y - clickDownButtonPos});
}

void AnimatedButton::OnPointerExit(engine::PointerEventData&) {
    if (Interactable() && _buttonRectTransform) _buttonRectTransform->SetAnchoredPosition(_initRectPos);
}

void AnimatedButton::OnButtonClick() {
    if (Interactable() && _buttonRectTransform) _buttonRectTransform->SetAnchoredPosition(_initRectPos);
}

}  // namespace ZorvStudio
