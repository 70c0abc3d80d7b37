#pragma once
// Walks the café's receptionist to the reception desk when the offer is taken, seats it there
// and opens the reception.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/characters/ICafeReception.h"

namespace Game::Scripts {

class CharacterAnimator;

class SimpleMovement : public engine::MonoBehaviour {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::WeakInterface<ICafeReception> cafeReception;
    engine::Ref<CharacterAnimator> characterAnimator;
    engine::Ref<engine::Transform> destination;
    engine::Ref<engine::Transform> snapPoint;

    // The offer was taken: walk to the destination.
    void OnTriggered(engine::Transform* target);
    void LateUpdate() override;

private:
    void Arrive();
};

}  // namespace Game::Scripts
