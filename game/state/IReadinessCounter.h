#pragma once
// The splash's count of start-up reports. Each reporter calls it once, after its own loading.
#include <string_view>

namespace ZorvStudio::ArcadeIdleSystem {

class IReadinessCounter {
public:
    virtual ~IReadinessCounter() = default;
    virtual void IncreaseCounterAndTryLoad() = 0;
    // The same report with the reporter's name, for the start-up diagnostics.
    virtual void ReportReady(std::string_view reporter) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
