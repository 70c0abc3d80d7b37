#pragma once

namespace Game::Scripts::Managers {

// 0-8 are the haptics facility's preset numbers, in the same order; None never plays.
enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

}  // namespace Game::Scripts::Managers
