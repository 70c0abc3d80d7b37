/*
 * Runs one carrier's laps along the spline. The spawner calls Init and then OnStarted: the first
 * binds the path and its control points once, the second rewinds the carrier and loads a model.
 * During the trip Update sets the speed from the settings, and the follower reports passed control
 * points to CheckControlPoint. An end point leads to OnTaskComplete, which drops the model and
 * queues the carrier with the spawner for another lap.
 */
#include "tools/promo/CreativeResourceHolder.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/core/pools/ZObjectPool.h"

namespace Game::Scripts {

void CreativeResourceHolder::Init(ResourceSpawner* spawner) {
    // A reused carrier comes through here again on each lap; returning early keeps the control
    // point callback from being attached twice. The spawner must not be null on the first call, as
    // it is read without a check.
    if (_isInitialized) return;
    _isInitialized = true;
    _spawner = spawner;
    _isMoving = true;
    if (engine::SplineFollower* follower = splineController.Get()) {
        follower->SetSpline(spawner->conveyorSpline.Get());
        follower->SetDistance(0.0f);
        follower->onControlPointPassed.Attach(this, [this](int point) { CheckControlPoint(point); });
    }
    transform()->SetParent(spawner->folder.Get(), true);
    // If two events name the same control point, the later one wins, since the map holds one type
    // per index.
    for (const CreativeControlPointEvent& e : spawner->events) AddListenerToPoint(e.controlPoint, e.type);
}

void CreativeResourceHolder::Update() {
    engine::SplineFollower* follower = splineController.Get();
    ResourceSpawner* spawner = _spawner.Get();
    if (!follower || !creativeItem) return;
    const bool moves = _isMoving && spawner && spawner->CanResourceMove();
    // Written every frame, so a change to the settings or to the spawner's movement switch reaches
    // carriers mid-lap.
    follower->followSpeed = moves ? creativeItem->machine.speed * creativeItem->machine.itemSpeedMultiplier : 0.0f;
}

void CreativeResourceHolder::OnStarted() {
    ResourceSpawner* spawner = _spawner.Get();
    if (spawner)
        if (engine::Transform* start = spawner->startPoint.Get()) transform()->SetPosition(start->position());
    if (engine::SplineFollower* follower = splineController.Get()) {
        follower->SetDistance(0.0f);
        follower->SetEnabled(true);
    }
    ResetResource();
    GetItem();
}

void CreativeResourceHolder::GetItem() {
    if (!creativeItem) return;
    CreativeResource* resource = creativeResource.Get();
    // The resource object stays with the carrier between laps and only its model changes; another
    // is made on the first lap or after GetCreativeResource has detached it.
    if (!resource) {
        auto* pool = ZorvStudio::ZObjectPool::Existing();
        engine::GameObject* made = pool ? pool->CreateObject(creativeItem->references.creativeResourceObject) : nullptr;
        resource = made ? made->GetComponent<CreativeResource>() : nullptr;
        if (!resource) return;
        creativeResource = resource;
    }
    if (!resource->creativeItem) resource->creativeItem = creativeItem;
    const CreativeMachineSettings& m = creativeItem->machine;
    engine::Transform* t = resource->transform();
    t->SetParent(transform(), false);
    auto spread = [](float range) { return engine::Random::Range(-range, range); };
    t->SetLocalPosition(
        {spread(m.itemPositionOffset.x), spread(m.itemPositionOffset.y), spread(m.itemPositionOffset.z)});
    // Raw components are no rotation until normalised; all zeros stand for none.
    engine::Quaternion q{spread(m.itemRotateOffset.x), spread(m.itemRotateOffset.y), spread(m.itemRotateOffset.z),
                         m.rotateW};
    // Dividing by the length gives a unit quaternion: (3, 0, 0, 4) has length 5 and becomes (0.6,
    // 0, 0, 0.8). The threshold below avoids dividing by zero.
    const float length = std::sqrt(engine::Quaternion::Dot(q, q));
    t->SetLocalRotation(length > 1e-6f ? engine::Quaternion{q.x / length, q.y / length, q.z / length, q.w / length}
                                       : engine::Quaternion::identity);
    resource->GetItem();
}

void CreativeResourceHolder::ResetResource() {
    if (CreativeResource* resource = creativeResource.Get()) resource->Reset();
}

void CreativeResourceHolder::OnTaskComplete() {
    ResetResource();
    if (ResourceSpawner* spawner = _spawner.Get()) spawner->ResetHolder(this);
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(false);
}

void CreativeResourceHolder::CheckControlPoint(int controlPoint) {
    auto it = eventDictionary.find(controlPoint);
    if (it == eventDictionary.end()) return;
    switch (it->second) {
        case CreativeControlPointType::StartPoint:
        case CreativeControlPointType::MidPoint:
            return;
        case CreativeControlPointType::EndPoint:
            OnTaskComplete();
            return;
        default:
            throw std::out_of_range("type");
    }
}

CreativeResource* CreativeResourceHolder::GetCreativeResource() {
    CreativeResource* resource = creativeResource.Get();
    creativeResource = nullptr;
    return resource;
}

}  // namespace Game::Scripts
