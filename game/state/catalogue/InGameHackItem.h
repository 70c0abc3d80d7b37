#pragma once
// Tuning read by the developer cheats.

namespace ZorvStudio::ArcadeIdleSystem {

class InGameHackItem {
public:
    int earnMoneyAmount = 10000;
    float machineSpeed = 10.0f;
    float machineTakeDuration = 0.1f;
    float producerSpeed = 0.21f;
    float playerSpeed = 12.5f;
    float stackSpeed = 0.1f;
    bool useOnStarted = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
