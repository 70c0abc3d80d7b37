/*
 * Keeps the on/off state and agrees each change with the group, which is consulted only while both
 * it and the toggle are active and enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    ToggleGroup* g = _group.Get();
    bool inLiveGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that must keep one on stays on, and nothing is raised.
    if (!value && inLiveGroup && !g->allowSwitchOff() && !g->AnyOtherTogglesOn(*this)) return;
    _isOn = value;
    // Follows the state change because the others, when told to go off, must find this one on.
    // Their events are therefore raised before this toggle's own.
    if (_isOn && inLiveGroup) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (!group || !isActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    if (_isOn) group->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = _group.Get()) g->RegisterToggle(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
}

}  // namespace engine
