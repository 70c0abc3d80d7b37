#pragma once
// An event asset raised with a catalogue character (bought, upgraded).
#include <memory>

#include "framework/core/events/BaseEvent.h"
#include "game/state/catalogue/CharacterItem.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CharacterItemEvent final : public BaseEvent<std::shared_ptr<CharacterItem>> {};

}  // namespace ZorvStudio::ArcadeIdleSystem
