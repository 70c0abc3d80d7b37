#pragma once
// The level's camera: an orthographic view pitched down that keeps its target at the picture's
// centre, stopped short of the ground's edges so the drawn ground always fills the picture. Where a
// camera rig follows the target (the brain then places the camera), the rig is handed a focus
// point that stops at the same edges instead, so the tutorial's camera shows still blend from it.
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Game::Content::Prefabs {

class FollowCamera : public engine::Behaviour {
public:
    std::string targetName;  // found by name once it exists (the camera is built first)
    engine::Ref<engine::Transform> target;
    float distance = 40.0f;
    engine::Vector3 groundMin;  // x and z of the drawn ground
    engine::Vector3 groundMax;

    // The ground point the camera may look at nearest to `focus`: the view's footprint stays on the
    // ground (centred where the ground is smaller than the view).
    engine::Vector3 Clamp(engine::Vector3 focus) const;
    // Puts the camera over `focus` (clamped) at once.
    void LookAt(engine::Vector3 focus);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::VirtualCamera* FollowRig();

    engine::Ref<engine::GameObject> _focus;
    engine::Ref<engine::VirtualCamera> _rig;
};

}  // namespace Game::Content::Prefabs
