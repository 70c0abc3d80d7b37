/*
 * Labels that CustomerAnimator stores beside its triggers; Idle is the value after a reset.
 */
#pragma once

namespace Game::Scripts {

enum class CustomerAnimationState {
    Idle = 0,
    Sit = 1,
    SitTable = 2,
    Eat = 3,
    Move = 4,
    FinishEat = 5,
    DrinkRun = 6,
    AnyStop = 7,
    Blow = 8,
    Dance = 9
};

}  // namespace Game::Scripts
