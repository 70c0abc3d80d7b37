#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "framework/core/events/BaseEventListener.h"
#include "game/state/catalogue/CharacterItemEvent.h"

namespace ZorvStudio::ArcadeIdleSystem {

using CharacterItemResponseEvent = engine::Event<std::shared_ptr<CharacterItem>>;

// Binds a scene component (a brain's level upgrade) to the character event asset.
class CharacterItemEventListener final
    : public BaseEventListener<std::shared_ptr<CharacterItem>, CharacterItemEvent, CharacterItemResponseEvent> {};

}  // namespace ZorvStudio::ArcadeIdleSystem
