#pragma once
// The level's hub of player references: the brain, character, cameras, money settings, and one
// record per game area that the player's switch between the areas reads and writes.
#include <map>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/carrying/IAreaLevelGetter.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/IPlayerHub.h"
#include "game/carrying/MoneyCollectType.h"
#include "game/characters/player/GameAreaLevelReference.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/managers/AreaLevelRecord.h"
#include "game/state/managers/IPlayerRefs.h"

namespace Game::Scripts {

class Character;
class FakePlayerController;
class PlayerBrain;

namespace Managers {
class GameManager;
}

// The hub's money settings and camera as the carrying code reads them. PlayerRefs keeps public
// fields of the same names for the designers and the other layers; they hide these in its own
// scope, while calls through IPlayerHub still reach its values.
class PlayerHubReadout : public ZorvStudio::ArcadeIdleSystem::IPlayerHub {
public:
    ZorvStudio::ArcadeIdleSystem::MoneyCollectType moneyCollectType() const final { return HubMoneyCollectType(); }
    engine::Transform* moneyPoint() const final { return HubMoneyPoint(); }
    engine::Camera* mainCam() const final { return HubMainCam(); }

protected:
    virtual ZorvStudio::ArcadeIdleSystem::MoneyCollectType HubMoneyCollectType() const = 0;
    virtual engine::Transform* HubMoneyPoint() const = 0;
    virtual engine::Camera* HubMainCam() const = 0;
};

class PlayerRefs : public engine::Behaviour,
                   public Managers::IPlayerRefs,
                   public PlayerHubReadout,
                   public ZorvStudio::ArcadeIdleSystem::IAreaLevelGetter {
public:
    using GameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
    using MoneyCollectType = ZorvStudio::ArcadeIdleSystem::MoneyCollectType;

    MoneyCollectType moneyCollectType = MoneyCollectType::UIFloater;
    float jumpDuration = 0.25f;
    float jumpPower = 1.0f;
    engine::Ease jumpEase = engine::Ease::OutCubic;
    engine::Ease destroyEase = engine::Ease::OutBack;
    engine::Ref<PlayerBrain> playerBrain;
    engine::Ref<Character> playerCharacter;  // the player's character
    engine::Ref<engine::VirtualCamera> playerCamera;
    engine::Ref<engine::CameraBrain> mainBrain;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Transform> transformFollower;
    engine::Ref<engine::Transform> moneyPoint;
    engine::Ref<FakePlayerController> fakePlayerController;
    std::vector<std::shared_ptr<GameAreaLevelReference>> areaRefList;
    std::map<GameAreaLevel, std::shared_ptr<GameAreaLevelReference>> areaRefDic;

    // Builds the dictionaries; a duplicate area or room is logged and the first kept.
    void Awake() override;
    // Listens to the game manager's area change; offers the main camera and the player's position.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnAreaLevelChanged() override;
    // Each area's stack shows itself only in its own area.
    void UpdateStackers();
    // Every entry's stack, in the dictionary's order.
    std::vector<ZorvStudio::ArcadeIdleSystem::IdleStack*> GetStackers() const;
    // The entry of the area, or null.
    GameAreaLevelReference* FindArea(GameAreaLevel area);
    // The previous area's last position; a missing entry is logged and nothing changes.
    void GetPreviousAreaCoordinates(engine::Vector3 position);
    // The current area's vehicle; a missing entry is logged and nothing changes.
    void SetCurrentVehicleType(VehicleType vehicle);
    // The player's saved income, at least 1.
    float MoneyMultiplier() const override;

    Managers::AreaLevelRecord* FindAreaRef(GameAreaLevel area) override { return FindArea(area); }
    void SetMovementActive(bool state) override;
    engine::CameraBrain* MainBrain() override { return mainBrain.Get(); }

    ZorvStudio::ArcadeIdleSystem::ICarryingCharacter* character() const override;
    // The visibility check's verdict on the brain; false without one.
    bool IsPlayerVisible() const override;
    bool IsPlayerStopped() const override;
    float moneyJumpDuration() const override { return jumpDuration; }
    float moneyJumpPower() const override { return jumpPower; }
    engine::Ease moneyJumpEase() const override { return jumpEase; }
    engine::Ease moneyDestroyEase() const override { return destroyEase; }
    engine::GameObject* playerBrainObject() const override;

protected:
    MoneyCollectType HubMoneyCollectType() const override { return moneyCollectType; }
    engine::Transform* HubMoneyPoint() const override { return moneyPoint.Get(); }
    engine::Camera* HubMainCam() const override { return mainCam.Get(); }

private:
    void InitDictionary();
    // The game manager's entry for the area, or null after logging.
    GameAreaLevelReference* RequireArea(GameAreaLevel area, const char* caller);

    engine::Ref<Managers::GameManager> _listening;
};

}  // namespace Game::Scripts
