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
    // The zone-wait parts the carried stack uses. Until a character has them: no event (null), the
    // wait never completes, no carry flag, no brain records.
    // Raised once per stay with the storage's collider when the zone wait completes.
    virtual engine::Event<engine::Collider&>* zoneWaitCompleted() { return nullptr; }
    virtual bool IsZoneWaitCompleted() const { return false; }
    // The animator's carry flag.
    virtual void SetCarrying(bool) {}
    // The brain's catalogue character and saved record.
    virtual std::shared_ptr<CharacterItem> brainCharacterItem() const { return nullptr; }
    virtual std::shared_ptr<Data::CharacterPersistData> persistData() const { return nullptr; }
    // The brain's saved record taken again from the wallet.
    virtual void InitCharacterPersistData() {}
};

}  // namespace ZorvStudio::ArcadeIdleSystem
