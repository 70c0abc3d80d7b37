#pragma once
// One carrier on the decorative conveyor: follows the path and hands itself back at the end.
#include <map>

#include "engine/core/Ref.h"
#include "engine/splines/SplineFollower.h"
#include "tools/promo/CreativeObject.h"
#include "tools/promo/CreativeResource.h"
#include "tools/promo/ResourceSpawner.h"

namespace Game::Scripts {

class CreativeResourceHolder : public CreativeObject {
public:
    engine::Ref<engine::SplineFollower> splineController;
    engine::Ref<CreativeResource> creativeResource;
    std::map<int, CreativeControlPointType> eventDictionary;

    void Init(ResourceSpawner* spawner);
    void Update() override;
    void OnStarted();
    void GetItem();
    void ResetResource();
    void OnTaskComplete();
    // Throws std::out_of_range for a type it does not know.
    void CheckControlPoint(int controlPoint);
    void AddListenerToPoint(int controlPoint, CreativeControlPointType type) { eventDictionary[controlPoint] = type; }
    // Detaches the resource: the holder no longer owns it.
    CreativeResource* GetCreativeResource();

    bool isMoving() const { return _isMoving; }

private:
    engine::Ref<ResourceSpawner> _spawner;
    bool _isMoving = false;
    bool _isInitialized = false;
};

}  // namespace Game::Scripts
