#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

class ResourceItem;

// A producer building.
class IProducer {
public:
    virtual ~IProducer() = default;
    // Starts, on the producer, making `amount` items into its output storage `duration` apart.
    virtual void GenerateResource(float duration, int amount) = 0;
    // One new item at the spawn point, not stored; null from a producer that makes none this way.
    virtual ResourceItem* SpawnResource() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
