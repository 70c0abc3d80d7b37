/*
 * Drives a customer through a cycle of bringing, dropping, waiting, collecting and leaving. Each
 * call of CheckCustomerSituation makes at most one transition, chosen from the carried stack's
 * state and the walk. Walks go through the shared target, which must be set before Movement.
 * Touching a "DestroyZone", as trigger or as solid collision, removes the object whatever the
 * state.
 */
#include "game/characters/brains/AICustomerBrain.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/carrying/stack/IdleStack.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::StackStates;

void AICustomerBrain::InitProperties() {
    CharacterBrainBase::InitProperties();
    ApplyAgentSettings();
    Movement();
}

void AICustomerBrain::CheckCustomerSituation() {
    auto* stack = stacker.Get();
    // A missing stack counts as Empty: Drop can then move on, while Collect stays put because it
    // needs Full.
    const StackStates state = stack ? stack->CurrentStackState() : StackStates::Empty;
    switch (customerState) {
        case CustomerState::Bring:
            if (!IsDestinationReach()) customerState = CustomerState::Drop;
            break;
        case CustomerState::Drop:
            if (state == StackStates::Empty && !waitZones.empty()) {
                const int pick = engine::Random::Range(0, static_cast<int>(waitZones.size()));
                // If the drawn zone no longer exists, the old target is kept and walked to, and
                // the state still becomes Wait.
                if (auto* zone = waitZones[static_cast<size_t>(pick)].Get()) target = zone->transform();
                Movement();
                customerState = CustomerState::Wait;
            }
            break;
        case CustomerState::Wait:
            customerState = CustomerState::Collect;
            break;
        case CustomerState::Collect:
            if (state == StackStates::Full) {
                if (auto* request = customerPizzaRequest.Get()) request->SetActive(false);
                if (auto* request = customerDrinkRequest.Get()) request->SetActive(false);
                target = destroyZone;
                Movement();
                customerState = CustomerState::Destroy;
            }
            break;
        // The last state: every call sends the customer to destroyZone again until contact there
        // destroys it.
        case CustomerState::Destroy:
            target = destroyZone;
            Movement();
            break;
    }
}

void AICustomerBrain::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("DestroyZone")) engine::Object::Destroy(gameObject());
}

void AICustomerBrain::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject() && collision.gameObject()->CompareTag("DestroyZone"))
        engine::Object::Destroy(gameObject());
}

void AICustomerBrain::OnCharacterLevelUpgrade(const CharacterItemPtr& item) {
    const auto& data = PersistData();
    // Ids are compared because the event may concern another character's item; only a match
    // reloads the stats and restarts the walk.
    if (item && data && item->id == data->id) InitProperties();
}

}  // namespace Game::Scripts
