#pragma once
// A 20 by 20 floor (top at y = 0) with a wall across its middle from x = -6 to 6, 0.4 thick:
// the ways round are the two gaps at the ends of the wall.
#include <vector>

#include "engine/navigation/NavMeshBuildSource.h"

namespace navtest {

inline constexpr float kWallHalfLength = 6.0f;
inline constexpr float kWallHalfThickness = 0.2f;

inline std::vector<engine::NavMeshBuildSource> FloorWithWall() {
    using engine::NavMeshBuildSource;
    return {
        NavMeshBuildSource::Box({0, -0.1f, 0}, {20, 0.2f, 20}),
        NavMeshBuildSource::Box({0, 1, 0}, {2 * kWallHalfLength, 2, 2 * kWallHalfThickness},
                                engine::Quaternion::identity, NavMeshBuildSource::kNotWalkable),
    };
}

}  // namespace navtest
