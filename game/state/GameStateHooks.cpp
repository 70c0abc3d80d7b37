/*
 * Each static call looks up the current engine's hooks anew and forwards to the registered
 * function, so callers need no checks of their own and nothing is kept between engines.
 */
#include "game/state/GameStateHooks.h"

#include "engine/core/Engine.h"

namespace ZorvStudio::ArcadeIdleSystem {

GameStateHooks* GameStateHooks::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<GameStateHooks>() : nullptr;
}

void GameStateHooks::MoneyEarned(int total) {
    if (auto* hooks = Current(); hooks && hooks->onMoneyEarned) hooks->onMoneyEarned(total);
}

std::optional<engine::Vector3> GameStateHooks::PlayerPosition() {
    if (auto* hooks = Current(); hooks && hooks->playerPosition) return hooks->playerPosition();
    // Covers a lack of engine or hook; the hook itself may also return none, and callers cannot
    // tell these cases apart.
    return std::nullopt;
}

void GameStateHooks::SendKeyEvent(std::string_view key) {
    if (auto* hooks = Current(); hooks && hooks->sendKeyEvent) hooks->sendKeyEvent(key);
}

void GameStateHooks::EnableBackgroundMusic(bool enabled) {
    if (auto* hooks = Current(); hooks && hooks->enableBackgroundMusic) hooks->enableBackgroundMusic(enabled);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
