/*
 * Turns a swipe into a sideways step of the followed point: the scaled horizontal part is added to
 * local x and clamped, while y and z stay as they were.
 */
#include "templates/runner/RelativeFollower.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/state/managers/GameSettings.h"

namespace Game::Scripts::Runner {

void RelativeFollower::TranslatePosition(engine::Vector2 magnitude) {
    if (ignoreTranslate) return;
    const auto& settings = ZorvStudio::ArcadeIdleSystem::GameSettings::Current();
    const float deadZone = settings.relativeSwipeDeadZone;
    // A swipe exactly at the dead zone's edge is still ignored.
    if (!(magnitude.x > deadZone || magnitude.x < -deadZone)) return;
    engine::Vector3 position = transform()->localPosition();
    position.x = engine::Mathf::Clamp(position.x + magnitude.x * settings.relativeSwipeSensibility,
                                      settings.playerTransformClamp.x, settings.playerTransformClamp.y);
    transform()->SetLocalPosition(position);
}

}  // namespace Game::Scripts::Runner
