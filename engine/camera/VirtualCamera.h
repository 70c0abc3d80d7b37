#pragma once
// A camera rig that asks for a view: while enabled (and active) it is a candidate, and the brain
// gives the real camera to the highest priority one (ties: the one enabled last).
// Body: with a follow target the rig sits at the target's position plus followOffset.
// Aim: with a look-at target and AimMode::Composer it turns to the target's position plus
// aimOffset; otherwise it keeps its own rotation. Both offsets are in world axes, so a turning
// target does not swing the view. Without targets the rig stays where its transform is.
// The raw pose is written to the rig's own transform each frame; the noise stage (optional)
// shakes only the view handed to the brain.
#include <cstdint>
#include <memory>

#include "engine/camera/CameraState.h"
#include "engine/camera/LensSettings.h"
#include "engine/camera/NoisePerlin.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

enum class AimMode { DoNothing, Composer };

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    Vector3 aimOffset;
    AimMode aimMode = AimMode::Composer;
    LensSettings lens;

    // The noise stage, or null when the rig has none.
    NoisePerlin* noise() const { return _noise.get(); }
    // Adds the noise stage (or returns the one there), seeded from the engine's random source.
    NoisePerlin& AddNoise();
    NoisePerlin& AddNoise(uint32_t seed);
    void RemoveNoise() { _noise.reset(); }

    // The view of the last update, shake included.
    const CameraState& state() const { return _state; }
    // Order of the last enable; the later one wins a priority tie.
    uint64_t activationOrder() const { return _activationOrder; }

    // Moves the rig and advances its noise (the camera system calls this once per frame).
    void UpdateState(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<NoisePerlin> _noise;
    CameraState _state;
    uint64_t _activationOrder = 0;
};

}  // namespace engine
