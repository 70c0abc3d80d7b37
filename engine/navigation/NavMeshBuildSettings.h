#pragma once
// How a navigation mesh is baked: the agent it is made for and the voxel grid it is measured on.
// Lengths are world units, the slope is in degrees.
namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;      // walls and obstacles are kept this far from the walkable area
    float agentHeight = 2.0f;      // headroom an agent needs
    float agentMaxClimb = 0.4f;    // highest step an agent walks up
    float agentMaxSlope = 45.0f;   // steepest walkable surface
    float cellSize = 1.0f / 6.0f;  // horizontal voxel size; a third of the radius is a good start
    float cellHeight = 0.1f;       // vertical voxel size
};

}  // namespace engine
