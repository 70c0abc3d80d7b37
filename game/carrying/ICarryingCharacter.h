#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/carrying/CharacterType.h"

namespace engine {
class Collider;
}  // namespace engine

namespace ZorvStudio::ArcadeIdleSystem {

class CharacterItem;
class IdleStack;
namespace Data {
class CharacterPersistData;
}

// A walking figure's character core: the part storages and zones read.
class ICarryingCharacter {
public:
    virtual ~ICarryingCharacter() = default;
    virtual CharacterType characterType() const = 0;
    // The carried stack; null for a character without one.
    virtual IdleStack* idleStack() const = 0;
    virtual bool isCharacterStopped() const = 0;
    // Clears the once-per-stay fired flag of the zone wait, so it can fire again.
    virtual void ClearZoneWaitFired() = 0;
    // The zone-wait parts the carried stack uses.
    // Raised once per stay with the storage's collider when the zone wait completes.
    virtual engine::Event<engine::Collider&>* zoneWaitCompleted() = 0;
    virtual bool IsZoneWaitCompleted() const = 0;
    // The animator's carry flag.
    virtual void SetCarrying(bool) = 0;
    // The brain's catalogue character and saved record.
    virtual std::shared_ptr<CharacterItem> brainCharacterItem() const = 0;
    virtual std::shared_ptr<Data::CharacterPersistData> persistData() const = 0;
    // The brain's saved record taken again from the wallet.
    virtual void InitCharacterPersistData() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
