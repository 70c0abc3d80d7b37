/*
 * Chains two scale tweens in one sequence, so the return begins only after the first has ended.
 */
#include "tools/promo/ClickPulse.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts {

void PlayClickPulse(engine::Transform& target, float value, float duration, int id) {
    // Must come first: after the ids are set it would end the new pulse too.
    engine::Tweens::KillById(id);
    engine::Sequence pulse = engine::Tweens::CreateSequence();
    pulse.Append(engine::DOScale(target, value, duration).SetId(id));
    pulse.Append(engine::DOScale(target, 1.0f, duration).SetId(id));
    pulse.SetId(id);
}

}  // namespace Game::Scripts
