#pragma once
// The splash's count of start-up reports. Each reporter calls it once, after its own loading.
namespace ZorvStudio::ArcadeIdleSystem {

class IReadinessCounter {
public:
    virtual ~IReadinessCounter() = default;
    virtual void IncreaseCounterAndTryLoad() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
