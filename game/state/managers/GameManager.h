#pragma once
// The game-wide state: the room and game area the player is in (with their events), the time
// scale around rewarded advertisements and pauses, and the start-up settings of the frame rate,
// the tweens and the advertisement manager.
//
// Pauses are not counted: every resume restores the time scale read at start.
#include <any>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"
#include "game/state/EventCategory.h"
#include "game/state/catalogue/EnvironmentType.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/catalogue/UnlockCategory.h"
#include "game/state/managers/AreaLevelRecord.h"
#include "game/state/managers/IPlayerRefs.h"

namespace Game::Scripts::Managers {

class GameManager : public ZorvStudio::Singleton<GameManager> {
public:
    using GameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
    static constexpr std::string_view kObjectName = "GameManager";

    RoomType currentRoom = RoomType::Factory;
    RoomType previousRoom = RoomType::Factory;
    GameAreaLevel currentAreaLevel = GameAreaLevel::Pizza;
    GameAreaLevel previousAreaLevel = GameAreaLevel::Pizza;
    EnvironmentType currentEnvironment = EnvironmentType::Default;  // the décor code's
    UnlockCategory currentUnlockCategory = UnlockCategory::Offer;
    int testFPS = 10;
    engine::Ref<engine::Behaviour> appLovinMaxManager;  // the scene's mediation manager
    engine::Ref<engine::Behaviour> playerRefs;          // IPlayerRefs, handed over by each level

    engine::Event<> onAreaLevelChanged;
    engine::Event<> onRoomChanged;
    engine::Event<> onAdEnd;
    engine::Event<> onAdWatch;

    void Start() override;

    float DefaultTimeScale() const { return _defaultTimeScale; }
    // The player's record of the current area, once an area change set it; null before.
    AreaLevelRecord* areaLevelRef() const;

    void PauseGame();
    void ResumeGame();
    void OnAdStarted();
    void OnAdEnded();
    void OnAdWatched();

    void SetCurrentRoom(RoomType rt, GameAreaLevel gameAreaLevel);
    void SetCurrentAreaLevel(GameAreaLevel areaLevel);
    // Factory and Cafe only; the other rooms throw std::out_of_range.
    EventCategory GetCurrentRoomAsEventCategory() const;
    // Scene-wired object events: act only when the value is a RoomType.
    void OnRoomEnter(const std::any& obj);
    void OnRoomExit(const std::any& obj);
    void SetFPS();
    void OnCafeUnlocked() {}

private:
    // The hub's record of the area, or null after logging why.
    AreaLevelRecord* FindAreaRecord(GameAreaLevel area, std::string_view caller) const;

    float _defaultTimeScale = 1.0f;
    bool _hasAreaLevelRef = false;
    GameAreaLevel _areaLevelRefArea = GameAreaLevel::Pizza;
};

}  // namespace Game::Scripts::Managers
