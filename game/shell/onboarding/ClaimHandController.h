#pragma once
// The shop tutorials' hand pointer: once it leaves its band (the offer scrolled away) it tells its
// listeners and switches itself off.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

class ClaimHandController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> upper;
    engine::Ref<engine::Transform> down;
    engine::Event<> onOutOfRange;

    void Update() override;
};

}  // namespace Game::Scripts
