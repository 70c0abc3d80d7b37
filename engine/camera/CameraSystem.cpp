/*
 * Keeps the screen size and the lists of cameras, rigs and brains, and drives the rigs and brains
 * in the LateUpdate stage. Rigs and brains register when enabled and leave when disabled; brains
 * then ask HighestPriority which rig should be live.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/RefList.h"
#include "engine/core/Time.h"

namespace engine {
CameraSystem::CameraSystem(Engine&) {}

CameraSystem& CameraSystem::Get() {
    Engine* e = Engine::Current();
    assert(e && "cameras need a running engine");
    return e->GetSubsystem<CameraSystem>();
}

// Tolerates a missing engine, so OnDisable can use it where Get would assert.
CameraSystem* CameraSystem::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindSubsystem<CameraSystem>() : nullptr;
}

// A size with either side at zero or below is ignored whole, so both stored sides stay positive.
void CameraSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _width = width;
    _height = height;
}

VirtualCamera* CameraSystem::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : _rigs) {
        VirtualCamera* rig = ref.Get();
        if (!rig || !rig->isActiveAndEnabled()) continue;
        // Activation orders come from a rising counter, so they settle ties: of two rigs at
        // priority 10 with orders 3 and 5, the second wins.
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->activationOrder() > best->activationOrder()))
            best = rig;
    }
    return best;
}

void CameraSystem::Register(Camera& camera) { AddUnique(_cameras, camera); }
void CameraSystem::Unregister(Camera& camera) { RemoveAndPrune(_cameras, camera); }
void CameraSystem::Register(VirtualCamera& rig) { AddUnique(_rigs, rig); }
void CameraSystem::Unregister(VirtualCamera& rig) { RemoveAndPrune(_rigs, rig); }
void CameraSystem::Register(CameraBrain& brain) { AddUnique(_brains, brain); }
void CameraSystem::Unregister(CameraBrain& brain) { RemoveAndPrune(_brains, brain); }

// Only this stage is requested, which is why Run ignores its argument.
uint32_t CameraSystem::stages() const { return static_cast<uint32_t>(FrameStage::LateUpdate); }

void CameraSystem::Run(FrameStage) {
    const float dt = Time::deltaTime();
    // Copies: a rig or brain handler may enable or disable others while we walk.
    ForEachRunning(_rigs, [dt](VirtualCamera& rig) { rig.UpdateState(dt); });
    // Brains go second because they read the rig states written just above; the other way round
    // the view would trail by a frame.
    ForEachRunning(_brains, [dt](CameraBrain& brain) { brain.ManualUpdate(dt); });
}

}  // namespace engine
