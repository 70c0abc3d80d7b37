/*
 * Keys the background tracks; SoundManager keeps one group per value and logs the number.
 */
#pragma once

namespace Game::Scripts::Managers {

enum class MusicType { Default = 0, MotorMiniGame = 1 };

}  // namespace Game::Scripts::Managers
