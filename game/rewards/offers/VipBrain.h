#pragma once
// One VIP customer: called, it walks its path to the VIP offer's stop and waits; claimed, it either
// orders pizzas at its own request storage and pays their value as a money pile, or is seated as a
// café customer; then it walks on to its path's end and is available again.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/carrying/IVipOrderListener.h"
#include "game/carrying/storages/VipInputStorage.h"
#include "game/characters/IVipQueueBrain.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/looks/CharacterAnimator.h"

namespace Game::Scripts {

class VipCustomerController;

class VipBrain : public engine::MonoBehaviour,
                 public ZorvStudio::ArcadeIdleSystem::IVipOrderListener,
                 public IVipQueueBrain {
public:
    static constexpr float kRestartPercent = 0.1f;
    static constexpr float kTurnDuration = 0.4f;
    static constexpr float kAfterClaimDelay = 0.25f;

    bool useStacker = true;
    engine::Ref<RoomCustomerBrain> roomCustomerBrain;
    engine::Ref<engine::GameObject> requestObject;
    engine::Ref<engine::GameObject> vipObject;
    engine::Ref<engine::TextMeshProUGUI> currentCapacityText;
    engine::Ref<engine::Transform> moneyPoint;
    int vipIndex = 0;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Image> myImage;

    void Init(int capacity, float speed);
    void CallBrain();
    void ContinueMovement();
    void StopMovement();
    void RefreshUI();
    // The path's stop point and end.
    void OnStopReached();
    void OnEndReached();
    // Starts the after-claim step.
    void OnReward();

    // The request storage's reports.
    void OnItemTake() override;
    void OnCapacityFull() override;
    // The café queue's.
    void OnDequeue(CafeCustomerManager& manager) override;
    void ResetBrain() override;
    void CheckQueue() override;

    engine::SplineFollower* splineController() const { return _splineController.Get(); }
    ZorvStudio::ArcadeIdleSystem::VipInputStorage* vipInputStorage() const { return _vipInputStorage.Get(); }
    bool isVisible() const;

private:
    engine::Routine AfterReward();
    engine::Routine WalkOnAfter(float delay);
    void SetVisible(bool state);

    engine::Ref<engine::SplineFollower> _splineController;
    engine::Ref<engine::Renderer> _skinnedRenderer;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::VipInputStorage> _vipInputStorage;
    engine::Ref<VipCustomerController> _vipCustomerController;
    engine::Ref<CharacterAnimator> _characterAnimator;
};

}  // namespace Game::Scripts
