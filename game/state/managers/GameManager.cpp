/*
 * Keeps the current and previous room and area, and sets the time scale around pauses and
 * advertisements. An area change looks up the player's record for that area through playerRefs,
 * then uses the record to restore the last visited room, which raises the room event before the
 * area event. Start has to run before the first pause, because it reads the scale that every
 * resume restores.
 */
#include "game/state/managers/GameManager.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts::Managers {

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    // Read before the early return below, so resuming works even without a mediation manager.
    _defaultTimeScale = engine::Time::timeScale();
    engine::Tweens::SetCapacity(2000, 1000);
    engine::Behaviour* mediation = appLovinMaxManager.Get();
    if (!mediation) {
        engine::Log::Error(
            "GameManager: appLovinMaxManager is not set; link the scene's mediation manager. "
            "The advertisement manager is not started.");
        return;
    }
    if (IAdsManager* ads = ManagerSeams::AdsManager()) ads->Init(*mediation);
}

// Looked up on each call instead of keeping a pointer, so once a new level replaces playerRefs the
// answer comes from the new hub.
AreaLevelRecord* GameManager::areaLevelRef() const {
    if (!_hasAreaLevelRef) return nullptr;
    auto* hub = dynamic_cast<IPlayerRefs*>(playerRefs.Get());
    return hub ? hub->FindAreaRef(_areaLevelRefArea) : nullptr;
}

void GameManager::PauseGame() { engine::Time::SetTimeScale(0.0f); }
void GameManager::ResumeGame() { engine::Time::SetTimeScale(_defaultTimeScale); }
void GameManager::OnAdStarted() { engine::Time::SetTimeScale(0.0f); }

void GameManager::OnAdEnded() {
    // Restored before the event, so listeners already run with the normal time scale.
    engine::Time::SetTimeScale(_defaultTimeScale);
    onAdEnd.Raise();
}

void GameManager::OnAdWatched() { onAdWatch.Raise(); }

AreaLevelRecord* GameManager::FindAreaRecord(GameAreaLevel area, std::string_view caller) const {
    // The cast gives null both for an unset reference and for a behaviour that is not an
    // IPlayerRefs; the two log the same error.
    auto* hub = dynamic_cast<IPlayerRefs*>(playerRefs.Get());
    if (!hub) {
        engine::Log::Error(engine::StrCat("GameManager.", caller,
                                          ": playerRefs is not set; a level hands it over when it starts. "
                                          "Nothing changed."));
        return nullptr;
    }
    AreaLevelRecord* record = hub->FindAreaRef(area);
    if (!record) {
        engine::Log::Error(engine::StrCat("GameManager.", caller, ": the player hub has no areaRefDic entry for area ",
                                          static_cast<int>(area), "; add one to its area list. Nothing changed."));
    }
    return record;
}

void GameManager::SetCurrentRoom(RoomType rt, GameAreaLevel gameAreaLevel) {
    // Only the room is compared: the same room with another area writes no record and raises
    // nothing.
    if (rt == currentRoom) return;
    AreaLevelRecord* record = FindAreaRecord(gameAreaLevel, "SetCurrentRoom");
    if (!record) return;
    previousRoom = currentRoom;
    currentRoom = rt;
    record->lastVisitedRoomType = rt;
    onRoomChanged.Raise();
}

void GameManager::SetCurrentAreaLevel(GameAreaLevel areaLevel) {
    if (areaLevel == currentAreaLevel) return;
    AreaLevelRecord* record = FindAreaRecord(areaLevel, "SetCurrentAreaLevel");
    if (!record) return;
    previousAreaLevel = currentAreaLevel;
    currentAreaLevel = areaLevel;
    // Set before the room change, so onRoomChanged listeners already get the new area's record
    // from areaLevelRef.
    _hasAreaLevelRef = true;
    _areaLevelRefArea = areaLevel;
    // If the player is in Factory and the record says Cafe, previousRoom becomes Factory,
    // currentRoom becomes Cafe and onRoomChanged fires first. If the record names the current
    // room, only the area event fires.
    SetCurrentRoom(record->lastVisitedRoomType, record->gameAreaLevel);
    onAreaLevelChanged.Raise();
}

EventCategory GameManager::GetCurrentRoomAsEventCategory() const {
    switch (currentRoom) {
        case RoomType::Factory:
            return EventCategory::Factory;
        case RoomType::Cafe:
            return EventCategory::Cafe;
        default:
            throw std::out_of_range(engine::StrCat("GameManager.GetCurrentRoomAsEventCategory: room ",
                                                   static_cast<int>(currentRoom), " has no event category"));
    }
}

void GameManager::OnRoomEnter(const std::any& obj) {
    // The pointer form of any_cast returns null on another type instead of throwing. Unlike
    // SetCurrentRoom, this writes just the field: no record, no previousRoom, no event.
    if (const auto* room = std::any_cast<RoomType>(&obj)) currentRoom = *room;
}

void GameManager::OnRoomExit(const std::any& obj) {
    if (const auto* room = std::any_cast<RoomType>(&obj)) previousRoom = *room;
}

// Replaces the target of 60 set in Start.
void GameManager::SetFPS() { engine::Application::SetTargetFrameRate(testFPS); }

}  // namespace Game::Scripts::Managers
