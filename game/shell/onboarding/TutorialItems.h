#pragma once
// The tutorial's two guide arrows: the player arrow (turned by its looker) and the zone arrow that
// floats at a world height over a spot. The zone arrow never stays under a parent after a toggle.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/shell/onboarding/TargetLooker.h"

namespace Game::Scripts {

class TutorialItems : public engine::MonoBehaviour {
public:
    engine::Ref<TargetLooker> targetLooker;
    engine::Ref<engine::GameObject> playerArrow;
    engine::Ref<engine::GameObject> zoneArrow;

    void ToggleObjects(bool playerArrowState, bool zoneArrowState);
    // Over the target's x and z at the world height `distance`.
    void SetTopArrowLocation(engine::Transform* target, float distance);
    // Parks both arrows under a new inactive object; the player arrow stays hidden from then on.
    void DisableObjects();
};

}  // namespace Game::Scripts
