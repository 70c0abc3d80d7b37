/*
 * Holds weakly checked references to its toggles and keeps them exclusive: a toggle that goes on
 * calls NotifyToggleOn, which switches the rest off through their own setters. Queries and loops
 * work on the list built by toggles().
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

// Returns a fresh list without dead references, so a listener that registers or unregisters a
// toggle does not disturb a loop over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : _toggles)
        if (Toggle* t = ref.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    Ref<Toggle> ref(&toggle);
    if (std::find(_toggles.begin(), _toggles.end(), ref) == _toggles.end()) _toggles.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    Ref<Toggle> ref(&toggle);
    // Also sweeps out references whose toggle is gone.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return r == ref || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : toggles()) {
        if (t == &toggle) continue;
        // Switching off is always allowed here: the caller is on.
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    auto all = toggles();
    return std::any_of(all.begin(), all.end(), [](Toggle* t) { return t->isOn(); });
}

bool ToggleGroup::AnyOtherTogglesOn(const Toggle& toggle) const {
    auto all = toggles();
    return std::any_of(all.begin(), all.end(), [&](Toggle* t) { return t != &toggle && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles())
        if (t->isOn()) on.push_back(t);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = _allowSwitchOff;
    // Lifted for the loop, since the last toggle on would otherwise refuse to go off.
    _allowSwitchOff = true;
    for (Toggle* t : toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    _allowSwitchOff = keep;
}

void ToggleGroup::Start() {
    // If several begin on, the one registered first stays on and the others are switched off with
    // their events raised.
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(*first, true);
}

}  // namespace engine
