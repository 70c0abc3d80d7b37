/*
 * Turns single casts into enter, stay and exit events by comparing each hit with the one before.
 * CastRay and CastLine both store their result in _hit and pass the collider to ProcessHit. They
 * share one remembered collider, so mixing them on one object continues the same sequence of
 * events.
 */
#include "framework/core/scene/RayCaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace ZorvStudio {

using engine::Collider;
using engine::Vector3;

bool RayCaster::CastRay() {
    engine::Transform* start = startTransform.Get();
    if (!start) {
        engine::Log::Warning(
            engine::StrCat("RayCaster on ", gameObject()->name(), " has no startTransform; set one to cast."));
        // Returning before ProcessHit raises no event and keeps the remembered collider for the
        // next cast.
        return false;
    }
    switch (direction) {
        case Direction::Forward:
            _direction = start->forward();
            break;
        case Direction::Backward:
            _direction = -start->forward();
            break;
        case Direction::Up:
            _direction = start->up();
            break;
        case Direction::Down:
            _direction = -start->up();
            break;
    }
    // The offset is added along the world axes; it does not turn with startTransform.
    _origin = start->position() + offset;
    // Cleared first, so that a miss cannot leave the last cast's collider to be read as a hit.
    _hit = engine::RaycastHit();
    engine::Physics::Raycast(_origin, _direction, _hit, rayLength, layerMask);
    Collider* hitCollider = _hit.collider();
    ProcessHit(hitCollider);
    return hitCollider != nullptr;
}

// Uses just the two end points and the layer mask; direction, offset and rayLength play no part.
bool RayCaster::CastLine() {
    engine::Transform* start = startTransform.Get();
    engine::Transform* end = endTransform.Get();
    if (!start || !end) {
        engine::Log::Warning(engine::StrCat("RayCaster on ", gameObject()->name(),
                                            " needs startTransform and endTransform to cast a line."));
        return false;
    }
    _hit = engine::RaycastHit();
    engine::Physics::Linecast(start->position(), end->position(), _hit, layerMask);
    Collider* hitCollider = _hit.collider();
    ProcessHit(hitCollider);
    return hitCollider != nullptr;
}

// Casts that hit A, A, B and then nothing raise enter A, stay A, exit A with enter B, and exit B.
// A remembered collider that was destroyed reads as null, so it gets no exit.
void RayCaster::ProcessHit(Collider* hitCollider) {
    Collider* previous = _previousCollider.Get();
    if (hitCollider && hitCollider == previous) {
        onRayStay.Raise(hitCollider);
    } else if (hitCollider) {
        if (previous) onRayExit.Raise(previous);
        onRayEnter.Raise(hitCollider);
    } else if (previous) {
        onRayExit.Raise(previous);
    }
    _previousCollider = hitCollider;
}

int RayCaster::GetLayerMask(std::string_view layerName, int existingMask) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Warning(engine::StrCat("RayCaster.GetLayerMask: no layer is named '", std::string(layerName),
                                            "'; the mask is left as it was."));
        return existingMask;
    }
    // Adds one bit and keeps the rest: mask 1 with layer 3 gives 9. The unsigned shift keeps layer
    // 31 well defined.
    return static_cast<int>(static_cast<unsigned>(existingMask) | (1u << layer));
}

}  // namespace ZorvStudio
