#pragma once
// The staff screen's tabs.
namespace Game::Scripts {

enum class CharacterUpgradeUIType { Player = 0, FactoryWorker = 1, CafeWorker = 2 };

}  // namespace Game::Scripts
