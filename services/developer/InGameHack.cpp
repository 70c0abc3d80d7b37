/*
 * Applies a level's test boosts and player jumps to the objects linked in the scene. Start fills
 * in a missing player link and stores the player's position, which JumpStartPoint later returns
 * to. The boosts take their numbers from the designer item, or from default values when none is
 * set, and skip empty links. ChangeVariables and JumpCafe both end by paying out money. Mini game
 * calls go through one lookup that tries the link first and the level second.
 */
#include "services/developer/InGameHack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/Level.h"
#include "game/state/wallet/IdleInventory.h"
#include "services/developer/EditorPanel.h"

namespace Game::Scripts {

namespace {
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::ArcadeIdleSystem::IMotorMiniGame;

const ZorvStudio::ArcadeIdleSystem::InGameHackItem& Values(
    const std::shared_ptr<ZorvStudio::ArcadeIdleSystem::InGameHackItem>& item) {
    // Static, so the returned reference stays valid after the call when no item is linked.
    static const ZorvStudio::ArcadeIdleSystem::InGameHackItem defaults;
    return item ? *item : defaults;
}
}  // namespace

InGameHack::InGameHack() { dontDestroy = false; }

// The search runs only when the player link is empty, and before the position is read, since that
// position comes through the same link. With no player found, _startPoint keeps its initial value.
void InGameHack::Start() {
    // A level that links nothing gets what its scene holds.
    if (!playerRefs) FindVariables();
    PlayerRefs* refs = playerRefs.Get();
    if (PlayerBrain* brain = refs ? refs->playerBrain.Get() : nullptr) _startPoint = brain->transform()->position();
}

void InGameHack::HackIt() {
    ChangeVariables();
    OpenDebugBuildings();
}

engine::Routine InGameHack::HackItWithDelay() {
    co_await engine::WaitForSeconds(kHackDelay);
    ChangeVariables();
    OpenDebugBuildings();
}

// A repeated call passes the same values again but also runs EarnMoney once more.
void InGameHack::ChangeVariables() {
    const auto& values = Values(item);
    for (const auto& ref : machines)
        if (Machine* machine = ref.Get()) machine->HackIt(values.machineSpeed, values.machineTakeDuration);
    for (const auto& ref : producers)
        if (Producer* producer = ref.Get()) producer->SetProduceDuration(values.producerSpeed);
    PlayerRefs* refs = playerRefs.Get();
    if (Character* character = refs ? refs->playerCharacter.Get() : nullptr)
        if (auto* stack = character->idleStack()) stack->ChangeStackDuration(values.stackSpeed);
    if (PlayerBrain* brain = refs ? refs->playerBrain.Get() : nullptr) brain->forwardSpeed = values.playerSpeed;
    EarnMoney();
}

void InGameHack::OpenDebugBuildings() {
    for (const auto& ref : debugBuildings)
        if (Building* building = ref.Get()) building->TryMakeAvailable();
}

void InGameHack::JumpCafe() {
    if (Building* cafe = cafeBuilding.Get()) cafe->TryMakeAvailable();
    if (OnBoarding* onboarding = OnBoarding::Existing()) onboarding->RaiseTutorialFinished();
    if (engine::Transform* point = jumpPoint.Get()) PlacePlayer(point->position());
    EarnMoney();
}

void InGameHack::JumpStartPoint() { PlacePlayer(_startPoint); }

void InGameHack::CheatTime() { EditorPanel::CheatTime(); }

// The link is typed as a plain Behaviour, so a cast finds the interface; an empty link or another
// type gives null and falls through to the level.
IMotorMiniGame* InGameHack::MiniGame() const {
    if (auto* mini = dynamic_cast<IMotorMiniGame*>(motorMiniGameManager.Get())) return mini;
    // Unlinked: the level's own mini game.
    auto* level = engine::FindObjectOfType<Managers::Level>();
    return level ? dynamic_cast<IMotorMiniGame*>(level->motorMiniGameManager.Get()) : nullptr;
}

void InGameHack::SetMiniGame(bool state) {
    if (IMotorMiniGame* mini = MiniGame()) mini->SetMiniGame(state, false);
}

void InGameHack::GetNextLevel() {
    if (IMotorMiniGame* mini = MiniGame()) mini->GetNextLevel();
}

// Both lists are cleared first, so a repeated call leaves no duplicates but drops links set by
// hand. The player link is kept when the scene has none; jumpPoint, cafeBuilding and
// debugBuildings are not searched for.
void InGameHack::FindVariables() {
    if (auto found = engine::FindObjectsOfType<PlayerRefs>(); !found.empty()) playerRefs = found.front();
    machines.clear();
    for (Machine* machine : engine::FindObjectsOfType<Machine>()) machines.emplace_back(machine);
    producers.clear();
    for (Producer* producer : engine::FindObjectsOfType<Producer>()) producers.emplace_back(producer);
}

void InGameHack::PlacePlayer(engine::Vector3 position) {
    PlayerRefs* refs = playerRefs.Get();
    PlayerBrain* brain = refs ? refs->playerBrain.Get() : nullptr;
    if (!brain) {
        engine::Log::Warning("InGameHack: no player is linked (playerRefs); the jump does nothing.");
        return;
    }
    brain->transform()->SetPosition(position);
}

void InGameHack::EarnMoney() const { IdleInventory::EarnMoney(Values(item).earnMoneyAmount); }

}  // namespace Game::Scripts
