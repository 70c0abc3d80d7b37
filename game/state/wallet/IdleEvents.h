#pragma once
// The wallet's event assets (listeners are wired in the scenes) and its money-change event.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/core/events/ObjectEvent.h"
#include "game/state/catalogue/CharacterItemEvent.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IdleEvents : public engine::Component {
public:
    std::shared_ptr<ObjectEvent> onBuildingLevelUpgrade;  // raised with the building
    std::shared_ptr<ObjectEvent> onBuildingUnlock;
    std::shared_ptr<CharacterItemEvent> onCharacterBuy;
    std::shared_ptr<CharacterItemEvent> onCharacterLevelUpgrade;
    engine::Event<> onMoneyChange;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
