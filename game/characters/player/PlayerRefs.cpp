/*
 * Keeps one shared record per game area and passes area changes on to the player. Awake turns the
 * designers' list into the dictionary that the lookups read, so it has to run before them. While
 * enabled, the hub listens to the game manager and lends the camera and the player's position to
 * other systems; OnDisable takes this back. PlayerBrain calls in to store the position it leaves
 * and the vehicle it rides.
 */
#include "game/characters/player/PlayerRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/core/scene/CurrentLevelCamera.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/state/GameStateHooks.h"
#include "game/state/managers/GameManager.h"

namespace Game::Scripts {

void PlayerRefs::Awake() { InitDictionary(); }

// Null entries are left out, so loops over areaRefDic use each value without a test. The
// dictionary is not cleared first: a second run would report every area as a duplicate.
void PlayerRefs::InitDictionary() {
    for (const auto& entry : areaRefList) {
        if (!entry) continue;
        if (!areaRefDic.emplace(entry->gameAreaLevel, entry).second)
            engine::Log::Error(engine::StrCat("PlayerRefs on '", gameObject()->name(), "': area ",
                                              static_cast<int>(entry->gameAreaLevel),
                                              " is listed twice in areaRefList; the first entry is kept."));
    }
    // Walks the dictionary and not the list, so the records rejected above are not prepared.
    for (auto& [area, entry] : areaRefDic) {
        for (const RoomReference& room : entry->roomReferences) {
            if (!entry->roomDic.emplace(room.roomType, room).second)
                engine::Log::Error(engine::StrCat("PlayerRefs on '", gameObject()->name(), "': room ",
                                                  static_cast<int>(room.roomType), " is listed twice in area ",
                                                  static_cast<int>(area), "; the first entry is kept."));
        }
        // The first visit to an area starts at its teleport point; GetPreviousAreaCoordinates
        // later overwrites this with the place the player left.
        if (auto* point = entry->teleportPoint.Get()) entry->lastPosition = point->position();
    }
}

void PlayerRefs::OnEnable() {
    if (auto* gameManager = Managers::GameManager::Instance()) {
        gameManager->onAreaLevelChanged.Attach(this, &PlayerRefs::OnAreaLevelChanged);
        // Remembered so that OnDisable detaches from this same manager, even if Instance returns
        // another by then.
        _listening = gameManager;
    }
    // Both lambdas look up their target at each call, so they follow a later change of camera or
    // player and return nothing once the hub is gone.
    engine::Ref<PlayerRefs> self(this);
    if (auto* cameras = ZorvStudio::CurrentLevelCamera::Current())
        cameras->SetProvider([self]() -> engine::Transform* {
            PlayerRefs* me = self.Get();
            engine::Camera* cam = me ? me->mainCam.Get() : nullptr;
            return cam ? cam->transform() : nullptr;
        });
    if (auto* hooks = ZorvStudio::ArcadeIdleSystem::GameStateHooks::Current())
        hooks->playerPosition = [self]() -> std::optional<engine::Vector3> {
            PlayerRefs* me = self.Get();
            engine::Transform* player = me ? me->playerTransform.Get() : nullptr;
            if (!player) return std::nullopt;
            return player->position();
        };
}

void PlayerRefs::OnDisable() {
    if (auto* gameManager = _listening.Get())
        gameManager->onAreaLevelChanged.Detach(this, &PlayerRefs::OnAreaLevelChanged);
    _listening = nullptr;
    // A disabled hub still exists, so its lambdas would go on answering if they were not removed.
    if (auto* cameras = ZorvStudio::CurrentLevelCamera::Current()) cameras->SetProvider(nullptr);
    if (auto* hooks = ZorvStudio::ArcadeIdleSystem::GameStateHooks::Current()) hooks->playerPosition = nullptr;
}

void PlayerRefs::Start() { UpdateStackers(); }

// The brain goes first, so it has taken over the new area's stack and moved the player before the
// stacks react.
void PlayerRefs::OnAreaLevelChanged() {
    if (auto* brain = playerBrain.Get()) brain->OnAreaLevelChanged();
    UpdateStackers();
}

void PlayerRefs::UpdateStackers() {
    for (ZorvStudio::ArcadeIdleSystem::IdleStack* stack : GetStackers()) stack->OnAreaLevelChanged();
}

// Entries without a stack are skipped, so callers use the pointers without a test. The vector does
// not own the stacks.
std::vector<ZorvStudio::ArcadeIdleSystem::IdleStack*> PlayerRefs::GetStackers() const {
    std::vector<ZorvStudio::ArcadeIdleSystem::IdleStack*> stacks;
    for (const auto& [area, entry] : areaRefDic)
        if (auto* stack = entry->idleStack.Get()) stacks.push_back(stack);
    return stacks;
}

GameAreaLevelReference* PlayerRefs::FindArea(GameAreaLevel area) {
    auto it = areaRefDic.find(area);
    return it == areaRefDic.end() ? nullptr : it->second.get();
}

GameAreaLevelReference* PlayerRefs::RequireArea(GameAreaLevel area, const char* caller) {
    GameAreaLevelReference* entry = FindArea(area);
    if (!entry)
        engine::Log::Error(engine::StrCat("PlayerRefs.", caller, ": no areaRefDic entry for area ",
                                          static_cast<int>(area), "; add one to areaRefList. Nothing changed."));
    return entry;
}

// Writes, and returns nothing: the given position goes into the record of the area being left. The
// game manager must already hold that area as the previous one.
void PlayerRefs::GetPreviousAreaCoordinates(engine::Vector3 position) {
    auto* gameManager = Managers::GameManager::Instance();
    if (!gameManager) return;
    if (auto* entry = RequireArea(gameManager->previousAreaLevel, "GetPreviousAreaCoordinates"))
        entry->lastPosition = position;
}

void PlayerRefs::SetCurrentVehicleType(VehicleType vehicle) {
    auto* gameManager = Managers::GameManager::Instance();
    if (!gameManager) return;
    if (auto* entry = RequireArea(gameManager->currentAreaLevel, "SetCurrentVehicleType")) entry->vehicleType = vehicle;
}

float PlayerRefs::MoneyMultiplier() const {
    PlayerBrain* brain = playerBrain.Get();
    return brain ? brain->GetMoneyMultiplier() : 1.0f;
}

ZorvStudio::ArcadeIdleSystem::ICarryingCharacter* PlayerRefs::character() const { return playerCharacter.Get(); }

engine::GameObject* PlayerRefs::playerBrainObject() const {
    PlayerBrain* brain = playerBrain.Get();
    return brain ? brain->gameObject() : nullptr;
}

bool PlayerRefs::IsPlayerVisible() const {
    PlayerBrain* brain = playerBrain.Get();
    return brain && brain->isVisible;
}

// The brain sets isStopped in LateUpdate, so a call earlier in the frame gets the last frame's
// answer. Without a brain the player counts as not stopped.
bool PlayerRefs::IsPlayerStopped() const {
    PlayerBrain* brain = playerBrain.Get();
    return brain && brain->isStopped;
}

void PlayerRefs::SetMovementActive(bool state) {
    if (auto* brain = playerBrain.Get()) brain->SetMovementActive(state);
}

}  // namespace Game::Scripts
