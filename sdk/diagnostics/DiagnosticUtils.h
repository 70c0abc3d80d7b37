#pragma once
// Frame-rate and level logs of the diagnostics, the current level, and the memory figures.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/data/LevelData.h"
#include "sdk/state/SdkState.h"

namespace Vestrel {

class DiagnosticUtils : public Singleton<DiagnosticUtils> {
public:
    static constexpr int kFpsSlots = 60;

    DiagnosticUtils();

    std::vector<double> FPSSessionLog;
    std::vector<int> CurrentLevelLog;
    LevelData CurrentLevel;
    int MemoryUsage = 0;
    int MemoryUsagePercentage = 0;
    int SystemMemorySize = 0;  // MB, as the device reports it

    void SetCurrentLevel(int level, const std::string& levelName);
    int64_t CalculateCurrentLevelTime() const;
    // The mean of the slots (unfilled ones count 0), rounded half to even.
    static double CalculateFps(const float (&buffer)[kFpsSlots]);
    void LogFps(double fps) { FPSSessionLog.push_back(fps); }
    void LogCurrentLevel() { CurrentLevelLog.push_back(CurrentLevel.level); }
    void Flush();
};

}  // namespace Vestrel
