#pragma once
// The decorative conveyor: a scrolling belt and holders that carry models along a path at a set
// cadence, reused once they reach the end point.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/splines/Spline.h"
#include "tools/promo/CreativeObject.h"

namespace Game::Scripts {

class CreativeResourceHolder;

enum class CreativeControlPointType { StartPoint = 0, MidPoint = 1, EndPoint = 2 };

struct CreativeControlPointEvent {
    int controlPoint = 0;  // index of the path's control point
    CreativeControlPointType type = CreativeControlPointType::StartPoint;
};

class ResourceSpawner : public CreativeObject {
public:
    bool isSpawnDisabled = false;
    bool isResourceMovementDisabled = false;
    std::vector<engine::Ref<engine::Renderer>> tileRenderers;
    std::vector<CreativeControlPointEvent> events;
    std::vector<engine::Ref<CreativeResourceHolder>> availableHolders;
    engine::Ref<engine::Spline> conveyorSpline;
    engine::Ref<engine::Transform> folder;
    engine::Ref<engine::Transform> startPoint;

    void Update() override;
    bool CanResourceMove() const { return !isResourceMovementDisabled; }
    void ResetHolder(CreativeResourceHolder* holder);
    float beltOffset() const { return _scaleY; }

private:
    void SpawnItem();

    float _timer = 0.0f;
    float _scaleY = 0.0f;
};

}  // namespace Game::Scripts
