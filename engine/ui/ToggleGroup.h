#pragma once
// Keeps at most one of its toggles on; unless switching off is allowed, exactly one once any is on.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    // Turns every other toggle of the group off (raising their value changes when `notify`).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    bool AnyOtherTogglesOn(const Toggle& toggle) const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns them all off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    // Toggles join while they are enabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    std::vector<Toggle*> toggles() const;

    // Several toggles on at start: the first stays on.
    void Start() override;

private:
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine
