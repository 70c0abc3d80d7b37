#pragma once
// The higher-layer components the menus call, per engine. Unset: the tester status reads None and
// not premium, and a call is logged and does nothing.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WeakInterface.h"
#include "game/shell/IConsentSettings.h"
#include "game/shell/ITesterAccess.h"
#include "game/shell/TesterStatus.h"

namespace engine {
class Engine;
}

namespace Game::Scripts {

class ShellSeams : public engine::Subsystem {
public:
    explicit ShellSeams(engine::Engine&) {}

    engine::WeakInterface<ITesterAccess> testerAccess;
    bool testerAbsenceLogged = false;  // said once that no tester panel is linked
    engine::WeakInterface<IConsentSettings> consentSettings;
    // Raised by the tester access when its code check ends.
    engine::Event<TesterStatus> onDebuggerCallbackFinish;

    static ShellSeams* Current();

    static TesterStatus Status();
    static bool IsPremiumUser();
    static void ShowPinUI();
    static void OnSettingsClick(int index);

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

std::string_view TesterStatusName(TesterStatus status);

}  // namespace Game::Scripts
