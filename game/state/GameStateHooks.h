#pragma once
// Calls the game state makes into higher layers, registered by them at start-up (per engine).
// An unset hook does nothing.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Subsystem.h"
#include "engine/core/Vector3.h"

namespace engine {
class Engine;
}

namespace ZorvStudio::ArcadeIdleSystem {

class GameStateHooks : public engine::Subsystem {
public:
    explicit GameStateHooks(engine::Engine&) {}

    // The money-event manager: reveals buildings that became affordable for the new total.
    std::function<void(int total)> onMoneyEarned;
    // The current level's player position, none while no level is loaded.
    std::function<std::optional<engine::Vector3>()> playerPosition;
    // Analytics key events without parameters ("file_version_migration_success", ...).
    std::function<void(std::string_view key)> sendKeyEvent;
    // The sound manager's background-music switch.
    std::function<void(bool enabled)> enableBackgroundMusic;

    // The current engine's hooks, or null without an engine.
    static GameStateHooks* Current();

    static void MoneyEarned(int total);
    static std::optional<engine::Vector3> PlayerPosition();
    static void SendKeyEvent(std::string_view key);
    static void EnableBackgroundMusic(bool enabled);

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

}  // namespace ZorvStudio::ArcadeIdleSystem
