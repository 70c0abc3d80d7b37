/*
 * Turns a rig's targets, own transform and optional noise into the CameraState that the brain
 * reads. UpdateState places the rig, then aims from the new position, then adds shake.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"

namespace engine {

NoisePerlin& VirtualCamera::AddNoise() {
    if (_noise) return *_noise;
    Engine* engine = Engine::Current();
    return AddNoise(engine ? engine->random().NextUInt() : 0u);
}

NoisePerlin& VirtualCamera::AddNoise(uint32_t seed) {
    // An existing stage is kept as it is, and the seed passed in is ignored.
    if (!_noise) _noise = std::make_unique<NoisePerlin>(seed);
    return *_noise;
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform* own = transform();
    if (Transform* target = follow.Get()) own->SetPosition(target->position() + followOffset);
    Transform* aimTarget = lookAt.Get();
    if (aimMode == AimMode::Composer && aimTarget) {
        Vector3 toTarget = aimTarget->position() + aimOffset - own->position();
        // A target within about 1e-6 units gives no usable direction, so the rotation stays.
        if (toTarget.sqrMagnitude() > 1e-12f) own->SetRotation(Quaternion::LookRotation(toTarget));
    }
    _state.position = own->position();
    _state.rotation = own->rotation();
    _state.lens = lens;
    if (!_noise) return;
    _noise->Advance(deltaTime);
    // The offset follows the unshaken axes, so this must precede the rotation shake.
    _state.position += _state.rotation * _noise->positionOffset();
    _state.rotation = _state.rotation * Quaternion::Euler(_noise->rotationOffset());
}

void VirtualCamera::OnEnable() {
    CameraSystem& system = CameraSystem::Get();
    _activationOrder = system.NextActivationOrder();
    system.Register(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->Unregister(*this);
}

}  // namespace engine
