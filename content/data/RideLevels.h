#pragma once
// The motorbike ride's scene levels as the level file lays them out: each one's road, the markers
// along it, and what lies and stands by it. Distances run along the road from its first point;
// points are in the ride ground's frame.
#include <string>
#include <vector>

#include "content/data/DataReader.h"
#include "engine/core/Vector3.h"

namespace Game::Content {

struct RidePickup {
    std::string kind;  // "Pizza", "Money" or "Diamond"
    float at = 0.0f;   // along the road
    int amount = 1;
};

struct RideCustomer {
    float at = 0.0f;
    int amount = 1;     // pizzas it asks for
    bool right = true;  // stands on the right of the road
};

// A side road and the vehicles that loop it, each starting at its distance along it.
struct RideTraffic {
    std::vector<engine::Vector3> road;
    std::vector<float> vehicles;
};

struct RideBarrier {
    float at = 0.0f;
    float phase = 0.0f;  // seconds into the boom's rise-and-fall cycle at the ride start
};

struct RideLevel {
    int levelIndex = 1;
    int pointAmount = 1;                // building points the level grants
    std::vector<engine::Vector3> road;  // empty: a level without a road yet
    float tutorial = 0.0f;              // where the run-up ends
    float end = 0.0f;                   // the end point
    std::vector<RidePickup> pickups;
    std::vector<RideCustomer> customers;
    std::vector<RideTraffic> traffic;
    std::vector<RideBarrier> barriers;
};

// The placement's "rideLevels" list; a fault is the reader's, naming the field.
std::vector<RideLevel> ReadRideLevels(DataReader& reader, const engine::Json& entry, const std::string& path);

}  // namespace Game::Content
