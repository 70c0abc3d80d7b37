#pragma once
// The level's boosted cheats: faster machines, producers, stack and player, money, the debug
// buildings opened, and jumps to the café and back to the start. Values are designer data
// (InGameHackItem). One per level scene.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/core/events/Singleton.h"
#include "game/buildings/Building.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/Machine.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/catalogue/InGameHackItem.h"

namespace ZorvStudio::ArcadeIdleSystem {
class IMotorMiniGame;
}

namespace Game::Scripts {

class InGameHack : public ZorvStudio::Singleton<InGameHack> {
public:
    static constexpr std::string_view kObjectName = "InGameHack";
    static constexpr float kHackDelay = 1.0f;

    engine::Ref<PlayerRefs> playerRefs;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::InGameHackItem> item;
    engine::Ref<engine::Transform> jumpPoint;
    engine::Ref<engine::Behaviour> motorMiniGameManager;  // IMotorMiniGame
    engine::Ref<Building> cafeBuilding;
    std::vector<engine::Ref<Machine>> machines;
    std::vector<engine::Ref<Producer>> producers;
    std::vector<engine::Ref<Building>> debugBuildings;

    InGameHack();

    // Keeps the player's position as the start point.
    void Start() override;

    void HackIt();
    engine::Routine HackItWithDelay();
    void ChangeVariables();
    void OpenDebugBuildings();
    void JumpCafe();
    void JumpStartPoint();
    void CheatTime();
    void SetMiniGame(bool state);
    void GetNextLevel();
    // Refills the player and the machine and producer lists from the scene.
    void FindVariables();

    engine::Vector3 startPoint() const { return _startPoint; }

private:
    ZorvStudio::ArcadeIdleSystem::IMotorMiniGame* MiniGame() const;
    void PlacePlayer(engine::Vector3 position);
    void EarnMoney() const;

    engine::Vector3 _startPoint{};
};

}  // namespace Game::Scripts
