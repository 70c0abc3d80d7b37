/*
 * Tells apart the kinds of pickup a ride can hold.
 */
#pragma once

namespace Game::Scripts {

enum class MotorCollectableType { Pizza = 0, Diamond = 1, Money = 2 };

}  // namespace Game::Scripts
