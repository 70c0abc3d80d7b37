#pragma once
// Casts a ray or a line on request and reports what it hits as enter, stay and exit events.
// Nothing casts by itself: other code calls CastRay or CastLine.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace ZorvStudio {

class RayCaster final : public engine::Behaviour {
public:
    enum class Direction { Forward = 0, Backward = 1, Up = 2, Down = 3 };

    Direction direction = Direction::Forward;  // relative to startTransform
    engine::Ref<engine::Transform> startTransform;
    engine::Ref<engine::Transform> endTransform;
    engine::Vector3 offset;  // added to the ray's origin
    float rayLength = 0.0f;
    int layerMask = 0;
    engine::Event<engine::Collider*> onRayEnter;
    engine::Event<engine::Collider*> onRayStay;
    engine::Event<engine::Collider*> onRayExit;

    // True when something was hit.
    bool CastRay();
    bool CastLine();

    // existingMask with the named layer's bit; an unknown name leaves it unchanged with a warning.
    static int GetLayerMask(std::string_view layerName, int existingMask);

    const engine::RaycastHit& hit() const { return _hit; }

private:
    void ProcessHit(engine::Collider* hitCollider);

    engine::Ref<engine::Collider> _previousCollider;
    engine::RaycastHit _hit;
    engine::Vector3 _direction;
    engine::Vector3 _origin;
};

}  // namespace ZorvStudio
