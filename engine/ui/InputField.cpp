/*
 * Text changes pass through Set, which filters the text, stores it, updates the label and raises
 * the change event if asked. Focus is separate: a click or selection turns it on, and deselecting
 * or disabling turns it off and reports the final text.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/ui/TextMeshProUGUI.h"

namespace engine {
namespace {
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

// Judges one character against the text kept so far, so a decimal field turns "-1.2.3" into
// "-1.23".
bool InputField::Allows(const std::string& sofar, char c) const {
    switch (_contentType) {
        case ContentType::IntegerNumber:
            return Digit(c) || (c == '-' && sofar.empty());
        case ContentType::DecimalNumber:
            return Digit(c) || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string::npos);
        case ContentType::Pin:
            return Digit(c);
        case ContentType::Alphanumeric:
            return Digit(c) || Letter(c);
        case ContentType::Name:
            // The high bit marks the bytes of non-ASCII UTF-8 letters, which lets accented names
            // through.
            return Letter(c) || c == ' ' || c == '\'' || c == '-' || (static_cast<unsigned char>(c) & 0x80);
        case ContentType::EmailAddress:
            return !std::isspace(static_cast<unsigned char>(c));
        default:
            return true;
    }
}

std::string InputField::Filter(const std::string& text) const {
    std::string kept;
    for (char c : text) {
        // Counts kept characters, not offered ones: a Pin field with limit 3 makes "123" of
        // "a1b2c3".
        if (_limit > 0 && static_cast<int>(kept.size()) >= _limit) break;
        if (Allows(kept, c)) kept.push_back(c);
    }
    return kept;
}

void InputField::Set(const std::string& text, bool notify) {
    // Builds a separate string, so callers may pass _text itself to have it filtered again.
    std::string kept = Filter(text);
    // Compared after filtering, so typing only refused characters raises no event.
    if (kept == _text) return;
    _text = std::move(kept);
    if (TextMeshProUGUI* label = _textComponent.Get()) label->SetText(_text);
    if (notify) onValueChanged.Raise(_text);
}

void InputField::AppendText(const std::string& typed) { SetText(_text + typed); }

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    SetText(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _limit = limit < 0 ? 0 : limit;
    SetText(_text);
}

void InputField::SetTextComponent(TextMeshProUGUI* label) {
    _textComponent = label;
    // A new label is filled here, since Set returns early while the text is unchanged.
    if (label) label->SetText(_text);
}

void InputField::ActivateInputField() {
    if (isActiveAndEnabled() && IsInteractable()) _focused = true;
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise
    // onEndEdit twice.
    _focused = false;
    onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine
