/*
 * Picks the live virtual camera, eases from the old view to the new one and writes the result to
 * the Camera on the same object. ManualUpdate runs the whole path: SwitchTo records a change and
 * sets up the blend, the blend or the live rig fills _output, and Apply copies that to the
 * transform and lens. The rigs must have been updated first, because their states are read as they
 * stand.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCamera* best = CameraSystem::Get().HighestPriority();
    if (best != _live.Get()) SwitchTo(best);
    // Fetched again because SwitchTo replaces it and runs event handlers.
    VirtualCamera* live = _live.Get();
    if (!live) {
        _blending = false;
        return;
    }
    if (_blending) {
        _blendElapsed += deltaTime > 0.0f ? deltaTime : 0.0f;
        VirtualCamera* from = _blendFrom.Get();
        // A rig that is still enabled keeps moving under the blend; once it is disabled or gone,
        // the last state copied here remains the start.
        if (from && from->isActiveAndEnabled()) _blendFromState = from->state();
        // Ending here keeps t below 1: with a 2 s blend, 0.5 s elapsed gives 0.25, eased to
        // 0.15625.
        if (_blendElapsed >= _blendDuration) _blending = false;
    }
    if (_blending) {
        float t = CameraBlendDefinition::Ease(_blendElapsed / _blendDuration);
        _output = CameraState::Lerp(_blendFromState, live->state(), t);
    } else {
        _output = live->state();
    }
    _hasOutput = true;
    if (Camera* camera = OutputCamera()) {
        Apply(*camera);
    } else if (!_warnedNoCamera) {
        _warnedNoCamera = true;
        Log::Warning("CameraBrain: add a Camera to the brain's object; nothing is driven until then.");
    }
}

void CameraBrain::SwitchTo(VirtualCamera* incoming) {
    VirtualCamera* outgoing = _live.Get();
    _live = incoming;
    // _output and _hasOutput survive a gap without candidates, so a later camera can blend from
    // the last view.
    if (!incoming) return;
    if (!_hasOutput || defaultBlend.cuts()) {
        _blending = false;
    } else {
        // Blending on from a blend starts from the view of this moment, frozen.
        _blendFrom = _blending ? nullptr : outgoing;
        _blendFromState = _output;
        _blendElapsed = 0.0f;
        _blendDuration = defaultBlend.time;
        _blending = true;
    }
    onCameraActivated.Raise(incoming, outgoing);
}

void CameraBrain::Apply(Camera& camera) {
    camera.transform()->SetPositionAndRotation(_output.position, _output.rotation);
    if (!camera.ApplyLens(_output.lens) && !_warnedBadLens) {
        _warnedBadLens = true;
        Log::Warning(
            "CameraBrain: the live lens needs a finite non-zero size and 0 < near < far; the camera keeps its lens.");
    }
}

void CameraBrain::OnEnable() { CameraSystem::Get().Register(*this); }

void CameraBrain::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->Unregister(*this);
}

}  // namespace engine
