#pragma once
// One road customer's follower: moves it along its road, keeps its distance from the customer in
// front, stops it at serving points and hands it over to the next road at the end of its road.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/SplineFollower.h"

namespace Game::Scripts {

class CustomerManager;
class CustomerRoad;
class CustomerStacker;

class RoadController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::SplineFollower> splineController;
    engine::Ref<CustomerStacker> customerStacker;
    float speed = 2.0f;
    engine::Ref<RoadController> roadControllerInFront;
    float maxFollowDistance = 1.22f;
    engine::Event<> onPointReached;
    bool isPaused = false;
    uint64_t templateId = 0;  // the prefab it was made from, so a kept customer goes back to its own kind

    void Awake() override;
    void Update() override;

    void Init();
    // A promotional customer: takes speed and spacing from the road's creative values.
    void CreativeInit(CustomerRoad& road);
    void ResumeCustomerMovement();
    void ChangeSpeed(float value);
    void OnPointReached() { onPointReached.Raise(); }
    void SetSplinePosition(float distance);

    // The follower passed control point `index` of its path.
    void ControlCp(int index);
    // The follower reached its path's end.
    void AddOrRemoveCustomerToSpline();
    CustomerRoad* customerRoad() const { return _customerRoad.Get(); }
    // Back to the state its prefab built it in, for another trip on the roads: its routines stopped,
    // off every queue link, its speeds and spacing as made.
    void ResetForReuse();

private:
    void AddListenerToSpline();
    void FollowTarget();
    bool HeadsItsQueue(CustomerManager& manager, const engine::Spline* path);
    // The registered manager, kept between frames: while it lives it is the one Instance gives.
    CustomerManager* Manager();
    CustomerManager* FindManager();
    void Hold(engine::SplineFollower& follower);
    engine::Routine AddOrRemoveCustomerToSplineWithDelay();
    bool _handingOver = false;
    float _builtSpeed = 2.0f;
    float _builtFollowDistance = 1.22f;
    engine::Ref<CustomerRoad> _customerRoad;  // promotional roads only
    engine::Ref<CustomerManager> _manager;
};

}  // namespace Game::Scripts
