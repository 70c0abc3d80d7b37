#pragma once
// What the interface layer needs from the game above it, as small interfaces the game registers
// here (the input manager, the haptics, remote flags, the current level and the menu hub).
// Nothing registered: a call does nothing, a flag reads its default, a query reads as none.
// Registrants clear their slot (Set...(nullptr)) before they go away.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WeakInterface.h"

namespace engine {
class CameraBrain;
class Engine;
}  // namespace engine

namespace ZorvStudio {

class IJoystickControl {
public:
    virtual ~IJoystickControl() = default;
    virtual void SetJoystickActive(bool active) = 0;
    // False makes the joystick's images transparent, true shows them again.
    virtual void SetJoystickImageColor(bool visible) = 0;
};

class ISelectionHaptic {
public:
    virtual ~ISelectionHaptic() = default;
    virtual void PlaySelectionHaptic() = 0;
};

class IRemoteFlags {
public:
    virtual ~IRemoteFlags() = default;
    virtual bool isRewardPopupDisabled() const = 0;
    virtual bool noInternetPopup() const = 0;
};

// The current level: its sub-modes' enter events, its displayed number and the player's camera brain.
class ICurrentLevel {
public:
    virtual ~ICurrentLevel() = default;
    // Empty when no level is loaded.
    virtual std::vector<engine::Event<>*> SubModeEnterEvents() = 0;
    virtual int DisplayLevelIndex() const = 0;
    virtual engine::CameraBrain* mainBrain() = 0;
};

// The HUD's level text, and the level-failed and level-succeeded panels.
class ILevelTextPanels {
public:
    virtual ~ILevelTextPanels() = default;
    virtual void UpdateGamePanelLevelIndex(const std::string& text, int index) = 0;
    virtual void UpdateLevelFailedText(const std::string& text) = 0;
    virtual void UpdateLevelSucceededText(const std::string& text) = 0;
};

class UiServices final : public engine::Subsystem {
public:
    explicit UiServices(engine::Engine&) {}
    // The current engine's registry, made on first use; null without an engine.
    static UiServices* Current();

    void SetJoystickControl(IJoystickControl* value) { _joystick.Set(value); }
    void SetSelectionHaptic(ISelectionHaptic* value) { _haptic.Set(value); }
    void SetRemoteFlags(IRemoteFlags* value) { _flags.Set(value); }
    void SetCurrentLevel(ICurrentLevel* value) { _level.Set(value); }
    void SetLevelTextPanels(ILevelTextPanels* value) { _panels.Set(value); }

    // ---- the calls the interface layer makes
    static void SetJoystickActive(bool active);
    static void SetJoystickImageColor(bool visible);
    static void PlaySelectionHaptic();
    static bool isRewardPopupDisabled();  // false
    static bool noInternetPopup();        // true
    static std::vector<engine::Event<>*> SubModeEnterEvents();
    static ICurrentLevel* CurrentLevel();
    static std::optional<int> DisplayLevelIndex();
    static engine::CameraBrain* MainBrain();
    static ILevelTextPanels* LevelTextPanels();

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    // Implementers are usually scene managers: weak, so a destroyed one reads as unregistered.
    engine::WeakInterface<IJoystickControl> _joystick;
    engine::WeakInterface<ISelectionHaptic> _haptic;
    engine::WeakInterface<IRemoteFlags> _flags;
    engine::WeakInterface<ICurrentLevel> _level;
    engine::WeakInterface<ILevelTextPanels> _panels;
};

}  // namespace ZorvStudio
