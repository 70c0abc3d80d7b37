#pragma once
// The mini game's tuning: the ride's timings, jumps, chain and crash pushes, and the templates of
// the items its pool makes.
#include "engine/core/Prefab.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Scripts {

class MiniGameSettings {
public:
    virtual ~MiniGameSettings() = default;

    float screenBlinkDuration = 0.4f;  // entry and exit blink; part of the claim delay
    float itemJumpDuration = 0.4f;
    float itemJumpPower = 3.0f;
    float stackFollowSpeed = 1.0f;
    float stackFollowOffset = 1.7f;
    float crashBackDistance = 3.0f;
    float crashDuration = 1.5f;
    float crashDuration2 = 1.0f;
    float endReachDelay = 1.35f;  // from the end point to the exit
    int nodeCount = 40;
    engine::Vector3 forcePlayer{0.0f, 10.0f, 200.0f};
    engine::Vector3 forceVehicle{0.0f, 10.0f, 200.0f};
    engine::Vector3 forceCollectable{0.0f, 0.0f, 30.0f};
    engine::Vector3 forceCollectableRandom{0.0f, 10.0f, 10.0f};
    engine::ForceMode modePlayer = engine::ForceMode::Impulse;
    engine::Prefab collectableTemplate;
    engine::Prefab moneyTemplate;
    engine::Prefab diamondTemplate;
    engine::Prefab pizzaTemplate;
};

}  // namespace Game::Scripts
