#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// Told when the game manager's area level changes.
class IAreaLevelGetter {
public:
    virtual ~IAreaLevelGetter() = default;
    virtual void OnAreaLevelChanged() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
