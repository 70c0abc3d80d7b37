/*
 * Looks up the text component once in Awake; while that reference is empty, Text gives an empty
 * string and SetText does nothing.
 */
#include "sdk/sample/RowLabel.h"

#include "engine/core/GameObject.h"

namespace Vestrel {

void RowLabel::Awake() { _label = GetComponent<engine::TextMeshProUGUI>(); }

std::string RowLabel::Text() const {
    const engine::TextMeshProUGUI* label = _label.Get();
    return label ? label->text() : std::string();
}

void RowLabel::SetText(const std::string& text) {
    if (engine::TextMeshProUGUI* label = _label.Get()) label->SetText(text);
}

}  // namespace Vestrel
