/*
 * Polls input every frame and handles touch 0 alone: its start goes to the level and its movement
 * to the follower, and a target that is unset is skipped.
 */
#include "content/prefabs/RunnerSwipe.h"

#include "framework/core/scene/UniversalInput.h"

namespace Game::Content::Prefabs {

void RunnerSwipe::Update() {
    // Touch 0 is read only once the count shows there is one.
    if (ZorvStudio::UniversalInput::touchCount() == 0) return;
    const engine::Touch touch = ZorvStudio::UniversalInput::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        if (Scripts::Managers::Level* current = level.Get()) current->OnFirstTouch();
    } else if (touch.phase == engine::TouchPhase::Moved) {
        if (Scripts::Runner::RelativeFollower* target = follower.Get()) target->TranslatePosition(touch.deltaPosition);
    }
}

}  // namespace Game::Content::Prefabs
