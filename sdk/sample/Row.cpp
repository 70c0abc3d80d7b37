/*
 * Passes button clicks to the stored handler and reads the label and field, giving an empty string
 * when the reference is empty.
 */
#include "sdk/sample/Row.h"

namespace Vestrel {

void Row::Bind(std::function<void(Row&)> onClick) {
    OnClick = std::move(onClick);
    engine::Button* target = button.Get();
    // A later Bind only swaps the handler; with no button yet, _bound stays false so another call
    // can still attach.
    if (_bound || !target) return;
    _bound = true;
    target->onClick.Attach(this, [this] {
        if (OnClick) OnClick(*this);
    });
}

std::string Row::LabelText() const {
    const RowLabel* text = label.Get();
    return text ? text->Text() : std::string();
}

std::string Row::InputText() const {
    const engine::InputField* field = inputField.Get();
    return field ? field->text() : std::string();
}

}  // namespace Vestrel
