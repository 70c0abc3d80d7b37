#pragma once
// A pizza, money note or diamond on the road, or a pooled copy the motorbike carries.
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "minigames/motorbike/MotorCollectableType.h"
#include "minigames/motorbike/MotorInteractable.h"

namespace Game::Scripts {

class MotorCollectable : public MotorInteractable {
public:
    MotorCollectableType motorCollectableType = MotorCollectableType::Pizza;
    engine::Vector3 groundOffset{0.0f, 0.08f, 0.0f};
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void InitItem(MotorMiniGameManager& manager) override;
    void ResetItem() override;
    void SetAsPoolObject();
    void PoolReset();
    void TrySendingPool();
    void StopPhysics();
    void PlayParticle();
    bool isPoolObject() const { return _isPoolObject; }

private:
    bool _isPoolObject = false;
};

}  // namespace Game::Scripts
