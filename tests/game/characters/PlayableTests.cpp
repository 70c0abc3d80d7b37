/*
 * Drives a player with the stick from one storage to another and checks that ten items change
 * hands. The fixture builds storages with a visible cube, and the test runs a small state machine
 * that picks the stick input before each step. Its phases advance on the player's x position while
 * walking and on the stack's state while standing. The final checks compare both storages, the
 * stack, the number of completed zone waits and the error log.
 */
#include "engine/core/rendering/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::IdleStack;
using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::OutputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::StackStates;

// The chef walks by touches from an output holding 10 pizzas to an input 10 apart and back to
// standing: the whole carry loop of one trip, headless.
class PlayableTest : public CharacterTest {
protected:
    // T is dependent here, so the calls to AddComponent need the template keyword to parse. The
    // stored argument is the starting content: 10 for the output, 0 for the input.
    template <typename T>
    T* MakeStorage(const std::string& name, engine::Vector3 at, int layer, int stored) {
        T* storage = MakeTriggerStorage<T>(name, at, layer, 10, stored, {2.5f, 2.0f, 2.5f});
        storage->gameObject()->template AddComponent<engine::MeshFilter>()->mesh =
            engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
        storage->gameObject()->template AddComponent<engine::MeshRenderer>();
        return storage;
    }
};

TEST_F(PlayableTest, OneTripCarriesTenPizzas) {
    MakeWallet();
    MakeJoystick();
    MakeFloor(30.0f);
    MakeCamera(0.0f);
    MakeGameManager();
    Player player = MakePlayer({-6.0f, 0.52f, 0.0f});
    player.object->SetLayer(kPlayerLayer);
    player.object->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
    player.object->AddComponent<engine::MeshRenderer>();
    PlayerRefs* refs = MakePlayerRefs(player, {{GameAreaLevel::Pizza, {-6, 0, 0}}});
    MakeLayersAndLevel(refs);
    auto* output = MakeStorage<OutputStorage>("Output", {0, 0, 0}, Character::kOutputStorageLayer, 10);
    auto* input = MakeStorage<InputStorage>("Input", {10, 0, 0}, Character::kStorageLayer, 0);
    int fired = 0;
    player.character->zoneWaitCompleted()->Attach([&fired](engine::Collider&) { ++fired; });
    IdleStack* stack = player.brain->stacker.Get();

    enum class Phase { ToOutput, Collect, ToInput, Drop, Done } phase = Phase::ToOutput;
    // With a fixed step of 0.02 s this is about 1000 steps. The loop does not break on Done, so a
    // surplus zone wait or an error after the drop still reaches the checks.
    const int steps = static_cast<int>(20.0f / kFixed);
    Tilt(0.9f, 0.0f);
    for (int i = 0; i < steps; ++i) {
        // Read before the step, so each decision uses the position left by the previous one.
        const float x = player.object->transform()->position().x;
        switch (phase) {
            case Phase::ToOutput:
                // The player starts at x = -6 and the output stands at x = 0, so the stick is let
                // go once its centre is reached.
                if (x >= 0.0f) {
                    Release();
                    phase = Phase::Collect;
                }
                break;
            case Phase::Collect:
                // Walking on waits for a full stack. If it never fills, the phase stays at Collect
                // and the failure message below prints 1 with the player's position.
                if (stack->CurrentStackState() == StackStates::Full) {
                    Tilt(0.9f, 0.0f);
                    phase = Phase::ToInput;
                }
                break;
            case Phase::ToInput:
                // The input stands at x = 10, so this stops the player at its centre.
                if (x >= 10.0f) {
                    Release();
                    phase = Phase::Drop;
                }
                break;
            case Phase::Drop:
                if (stack->CurrentStackState() == StackStates::Empty) phase = Phase::Done;
                break;
            case Phase::Done:
                break;
        }
        Step();
    }
    EXPECT_EQ(phase, Phase::Done) << static_cast<int>(phase) << " at " << player.object->transform()->position().x;
    EXPECT_EQ(input->items.size(), 10u);
    EXPECT_TRUE(output->items.empty());
    EXPECT_EQ(stack->CurrentStackState(), StackStates::Empty);
    // One completed wait for each storage: a pass that restarted the wait would give more than 2.
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace character_testing
