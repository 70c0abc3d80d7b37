#pragma once
// The point the runner player trails: a swipe moves it sideways within the settings' clamp.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Game::Scripts::Runner {

class RelativeFollower : public engine::Behaviour {
public:
    bool ignoreTranslate = false;
    engine::Vector3 _velocity;

    // A swipe's movement; its horizontal part moves the point when it is outside the dead zone.
    void TranslatePosition(engine::Vector2 magnitude);
};

}  // namespace Game::Scripts::Runner
