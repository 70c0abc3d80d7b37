/*
 * Switches between a loading view and a usable button, raising an event for each change. Start
 * goes straight into loading, so the button stays uninteractable until OnFinishLoading is called.
 * A click flashes the icon and passes the label's text to the listeners.
 */
#include "framework/ui/AsyncButton.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace ZorvStudio {

void AsyncButton::Start() {
    if (icon) _orjColor = icon->color();
    if (label) label->SetText("");
    OnStartLoading();
}

void AsyncButton::SetLoading(bool loading) {
    if (loader) loader->SetActive(loading);
    if (icon) icon->gameObject()->SetActive(!loading);
    if (label) label->gameObject()->SetActive(!loading);
    if (button) button->SetInteractable(!loading);
}

void AsyncButton::OnStartLoading() {
    SetLoading(true);
    StartLoading.Raise();
}

void AsyncButton::OnFinishLoading() {
    SetLoading(false);
    FinishLoading.Raise();
}

void AsyncButton::ButtonClick() {
    // Two yoyo loops of 0.2 s: to the click colour and back to the starting one, 0.4 s in all.
    if (icon) engine::DOColor(*icon, _clickColor, 0.2f).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
    OnButtonClicked(label ? std::optional<std::string>(label->text()) : std::nullopt);
}

void AsyncButton::OnButtonClicked(const std::optional<std::string>& text) { ButtonClicked.Raise(text); }

void AsyncButton::SetText(const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace ZorvStudio
