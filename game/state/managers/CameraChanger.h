#pragma once
// Switches between the designer-listed virtual cameras by priority and retargets them.
#include <string_view>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/core/events/Singleton.h"

namespace Game::Scripts::Managers {

class CameraChanger : public ZorvStudio::Singleton<CameraChanger> {
public:
    static constexpr std::string_view kObjectName = "CameraChanger";

    enum class CamType { Follower = 0, ZoneAvailable = 1 };

    struct CamItem {
        CamType type = CamType::Follower;
        engine::Ref<engine::VirtualCamera> cam;
    };

    int higherPriority = 10;
    int lowerPriority = 1;
    engine::Ref<engine::CameraBrain> cameraBrain;
    std::vector<CamItem> cameras;

    // Every camera of the type goes high with its collider on (and takes the target when one is
    // given); every other one goes low with its collider off.
    void ChangeCam(CamType type, engine::Transform* camTarget = nullptr);
    // The first camera of the type, or null.
    engine::VirtualCamera* GetCameraBy(CamType camType) const;
    void ChangeCameraBy(CamType camType, engine::Vector3 followOffset, engine::Vector3 aimOffset);
    void ChangeFollower(CamType camType, engine::Transform* follower);
    static void ChangeTarget(engine::VirtualCamera& camera, engine::Transform* target);
};

}  // namespace Game::Scripts::Managers
