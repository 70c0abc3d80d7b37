#pragma once
// Saved data that re-reads its values once remote configuration has arrived.
#include "framework/core/scene/ISaveData.h"

namespace ZorvStudio::ArcadeIdleSystem {

class ISaveRemoteData : public ZorvStudio::ISaveData {
public:
    virtual void LoadRemoteConfig() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
