#pragma once
// The player's sound, music and haptics switches, read at every call. Without preferences
// (quitting) everything counts as off.
namespace Game::Scripts::Managers {

bool SoundSwitchOn();
bool MusicSwitchOn();
bool HapticsSwitchOn();

}  // namespace Game::Scripts::Managers
