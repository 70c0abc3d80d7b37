#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

class Storage;

// The super worker's brain, which drives its stack one item at a time.
class ISuperWorkerBrain {
public:
    virtual ~ISuperWorkerBrain() = default;
    // The storage it is serving; null when none.
    virtual Storage* relatedStorage() const = 0;
    virtual void SetTaskTakeItem() = 0;
    virtual void SetTaskDropItem() = 0;
    virtual void OnStorageEmptyOrStackFull() = 0;
    virtual void OnStorageFullOrStackEmpty() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
