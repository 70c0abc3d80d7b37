/*
 * Chooses among listed virtual cameras by writing their priorities, and moves or retargets one of
 * them found by type. ChangeCam touches the whole list, while the other calls go through
 * GetCameraBy and so reach one camera at most.
 */
#include "game/state/managers/CameraChanger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Game::Scripts::Managers {

void CameraChanger::ChangeCam(CamType type, engine::Transform* camTarget) {
    for (const CamItem& item : cameras) {
        engine::VirtualCamera* cam = item.cam.Get();
        if (!cam) continue;
        const bool chosen = item.type == type;
        cam->priority = chosen ? higherPriority : lowerPriority;
        // Without a target the chosen camera keeps its earlier follow and look-at; ChangeFollower,
        // by contrast, passes a null on and clears both.
        if (chosen && camTarget) ChangeTarget(*cam, camTarget);
        if (auto* collider = cam->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(chosen);
    }
}

engine::VirtualCamera* CameraChanger::GetCameraBy(CamType camType) const {
    // The first entry of the type decides even when its camera reference is empty; a later entry
    // is not tried.
    for (const CamItem& item : cameras)
        if (item.type == camType) return item.cam.Get();
    return nullptr;
}

void CameraChanger::ChangeCameraBy(CamType camType, engine::Vector3 followOffset, engine::Vector3 aimOffset) {
    engine::VirtualCamera* cam = GetCameraBy(camType);
    if (!cam) return;
    cam->followOffset = followOffset;
    cam->aimOffset = aimOffset;
}

void CameraChanger::ChangeFollower(CamType camType, engine::Transform* follower) {
    if (engine::VirtualCamera* cam = GetCameraBy(camType)) ChangeTarget(*cam, follower);
}

void CameraChanger::ChangeTarget(engine::VirtualCamera& camera, engine::Transform* target) {
    camera.follow = target;
    camera.lookAt = target;
}

}  // namespace Game::Scripts::Managers
