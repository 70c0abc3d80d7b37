/*
 * Keeps the chosen index within the option list and the caption in step with it. Changes to the
 * value go through Set, except in ClearOptions, which resets it directly and raises no event.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Mathf.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace engine {

void Dropdown::Set(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
    int v = _options.empty() ? 0 : Mathf::Clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (v == _value) return;
    _value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(_value);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    SetValueWithoutNotify(_value);
    // Needed even after the call above: Set returns early when the index is unchanged, though the
    // text at that index may be new.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) _options.push_back({t, {}});
    // Adding to an empty list makes index 0 valid, so the caption can change here.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(TextMeshProUGUI* caption) {
    _caption = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    TextMeshProUGUI* caption = _caption.Get();
    if (!caption) return;
    // False for an empty list, where _value is 0 but names no option; the caption is then blanked.
    bool has = _value >= 0 && _value < static_cast<int>(_options.size());
    caption->SetText(has ? _options[static_cast<size_t>(_value)].text : std::string());
}

}  // namespace engine
