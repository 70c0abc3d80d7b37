/*
 * Gathers what a character brain needs at start, then steers its navigation agent. InitProperties,
 * run from Start, looks up the player layer, the animator and the saved record; ApplyAgentSettings
 * passes that record and the worker item on to the agent. WalkTo sets a goal, and
 * IsDestinationReachWith is the test to poll on the way.
 */
#include "game/characters/brains/CharacterBrainBase.h"

#include "engine/core/GameObject.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/state/catalogue/WorkerItem.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

CharacterAnimator* CharacterBrainBase::Animator() const { return _animator.Get(); }

void CharacterBrainBase::SetAnimator(CharacterAnimator* animator) { _animator = animator; }

void CharacterBrainBase::InitProperties() {
    if (auto* layers = Managers::LayerManager::Instance()) playerLayerIndex = layers->GetPlayerIndex();
    _animator = gameObject()->GetComponentInChildren<CharacterAnimator>();
    // characterItem picks the record, so it has to be assigned before Start runs.
    _persistData = ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(characterItem);
}

// Depends on InitProperties having run: without a record the agent keeps its speed, and an item
// that is not a WorkerItem leaves the other three values alone.
void CharacterBrainBase::ApplyAgentSettings() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return;
    if (const auto& data = _persistData) agent->SetSpeed(data->movementSpeed);
    if (auto item = std::dynamic_pointer_cast<ZorvStudio::ArcadeIdleSystem::WorkerItem>(characterItem)) {
        agent->SetStoppingDistance(item->stoppingDistance);
        agent->SetAcceleration(item->acceleration);
        agent->SetAngularSpeed(item->angularSpeed);
    }
}

void CharacterBrainBase::WalkTo(engine::Transform* point) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent && point) agent->SetDestination(point->position());
}

// Exactly at the stopping distance still counts as outside: 2.0 away with a stopping distance of
// 2.0 gives true. A brain without an agent gets false.
bool CharacterBrainBase::IsDestinationReachWith(float velocityExtra) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return false;
    if (CharacterAnimator* animator = Animator()) animator->SetVelocity(agent->speed() + velocityExtra);
    return engine::Vector3::Distance(transform()->position(), agent->destination()) >= agent->stoppingDistance();
}

}  // namespace Game::Scripts
