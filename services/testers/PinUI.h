#pragma once
// The tester code entry: a text field the system keyboard types into and four pads, one per
// typed character, which show "*" and never the character.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/IReadinessCounter.h"

namespace ZorvStudio::RemoteConfigs {

class PinUI {
public:
    static constexpr const char* kReporterName = "PinUI";

    engine::Ref<engine::InputField> inputField;
    std::vector<engine::Ref<engine::TextMeshProUGUI>> numPads;
    engine::WeakInterface<ZorvStudio::ArcadeIdleSystem::IReadinessCounter> splash;

    // Hides the keyboard, clears, and reports to the splash (once).
    void Init();
    void Clear();
    // Sets pad `index` when there is one.
    void SetPinAt(const std::string& pin, int index);
    void ShowKeyboard();
    void HideKeyboard();

private:
    bool _reported = false;
};

}  // namespace ZorvStudio::RemoteConfigs
