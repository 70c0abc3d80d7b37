#pragma once
// One graphic under a screen point.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct RaycastResult {
    Ref<GameObject> gameObject;
    // Draw order inside its canvas layer: higher is in front.
    int depth = 0;
    // The sorting order of the canvas layer it belongs to.
    int sortingOrder = 0;
    // Position in the list it came in, front first.
    int index = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
